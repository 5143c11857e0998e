#pragma once

#include <optional>

#include "play/GameSaveData.h"

namespace TorvelGame {

// Collects the saved game from the live table, writes the values that change at other moments (state and
// difficulty), and rebuilds the table from a saved record.
class GameSaveHelper {
public:
    // `game` carries what the game logic owns (mode, win flag, date, type, deal code and id, deck order);
    // score, history, piles and faces are taken from the table.
    static void SaveGame(GameSaveData game);
    static std::optional<GameSaveData> LoadGame() { return GameSaveData::Load(); }
    // Restores history, score, faces and piles. Every id is checked first: a record naming a card or pile
    // the table does not have (or a card twice) is rejected whole and the table is left as it was.
    static bool RestoreTable(const GameSaveData& saved);

    static void SetGameState(int state);
    static int GetGameState();
    static void SetGameDifficulty();
    static int GetGameDifficulty();
};

}  // namespace TorvelGame
