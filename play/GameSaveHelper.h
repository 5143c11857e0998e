#pragma once

#include <optional>

#include "play/GameSaveData.h"

namespace TorvelGame {

// Collects the saved game from the live table, writes the values that change at other moments (state and
// difficulty), and rebuilds the table from a saved record.
class GameSaveHelper {
public:
    // `game` carries what the game logic owns (mode, win flag, date, type, deal code and id, deck order);
    // Collect adds score, history, piles and faces from the table, SaveGame also writes the whole.
    static GameSaveData Collect(GameSaveData game);
    static void SaveGame(GameSaveData game);
    static std::optional<GameSaveData> LoadGame() { return GameSaveData::Load(); }
    // Restores history, score, faces and piles when the record passes the table check (after the column tops
    // it left face down are turned, as after any move); otherwise logs why, leaves the table as it was and
    // returns false.
    static bool RestoreTable(const GameSaveData& saved);

    static void SetGameState(int state);
    static int GetGameState();
    static void SetGameDifficulty();
    static int GetGameDifficulty();
    // The mode the table is made for, which the application controller keeps ("Player_GameSelected").
    static int GetPlayedMode();
};

}  // namespace TorvelGame
