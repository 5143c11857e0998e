#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "play/GameSaveData.h"
#include "player/GameState.h"
#include "player/GameType.h"
#include "player/Level.h"
#include "table/Card.h"

namespace TorvelGame {

// Runs one game on the table: chooses the deal (catalogue, a built-in first deal, or a shuffle), lays the
// deck and has the current game deal it, replays it, keeps and announces the game's state, detects the
// win, and saves and restores the game in progress. Works on the objects of ShareData's registry.
class GameLogic {
public:
    static constexpr int GUIDE_LEVEL = 99999;

    GameLogic();

    void NewGame(GameType gameType, std::chrono::year_month_day gameDate);
    void ReplayGame();
    // Deals this deck order (bottom of the stock first; ids of table cards) as it stands, outside the
    // catalogue: the level verification replays recorded solutions from here.
    void DealDeckOrder(const std::vector<int>& cardIds);
    void Redeal();
    void Reset();

    // Swaps entries so that neighbours tend to differ in rank and suit.
    static void Randomize(std::vector<Card::Data>& cards);
    // Empty for an empty list. Ids must be those of table cards.
    static std::vector<Card::Data> GetCardDatas(const std::vector<int>& cardIds);
    std::vector<int> GetRandomCardIds() const;
    static platform::Routine PlayDealAudio();

    void TestIfWon();

    bool IsWin() const { return isWin; }
    void SetWin(bool win) { isWin = win; }
    GameState GetGameState() const { return state; }
    // Announces "Game_StateChange" with the new state before keeping it.
    void SetGameState(GameState newState);
    bool IsGamePlayStete() const { return state == GameState::Started || state == GameState::Playing; }
    GameType GetGameType() const { return type; }
    std::chrono::year_month_day GetDateTime() const { return date; }
    int GetLevelCode() const { return levelCode; }
    int GetLevelID() const { return levelID; }
    int GetDifficulty() const { return diffculty; }
    bool IsGuideLevel() const { return levelCode == GUIDE_LEVEL; }
    // A daily game dealt from the catalogue's deal of its date. A shuffle in its place, or a restored game whose
    // deal or date do not match, is no daily challenge to record.
    bool IsDailyDeal() const;
    // The game on the table is a solution being shown to the player: it counts for nothing and is not kept as the
    // game under way. A deal or redeal ends it.
    bool IsWatched() const { return watched; }
    void SetWatched();
    // The catalogue or first deal of the game on the table; none for a shuffle or a restored game.
    const std::optional<Level>& GetCurrentLevel() const { return currentLevel; }

    // The built-in first deal of difficulty 10, 1 or 2.
    static std::optional<Level> GetFirstLevel(int difficulty);
    // "N00042" for an ordinary game, "D00042" for a daily one.
    static std::string UmentID(GameType gameType, int id);

    // Lands the cards in flight first, so that the saved game is the table their sequence leaves.
    void Save();
    // The game in progress as a saved game would hold it.
    GameSaveData SaveData() const;
    // False when there is no saved game, or it was saved in another mode or does not pass the table check.
    bool Load();
    // The start-up restore: a saved position in any state; a game that was dealt or won comes back as UnStart.
    void LoadLatelyGame();

private:
    std::optional<Level> ChooseLevel();
    // What the game logic itself keeps of a saved game: mode, win flag, deal, type, date and deck order.
    GameSaveData LogicPart() const;
    // The level's deck order when it is a whole deck of the table's cards.
    static std::optional<std::vector<int>> DeckOrder(const Level& level);
    static bool IsBusy();

    std::vector<Card::Data> randoms;
    bool isWin = false;
    bool watched = false;
    int diffculty = 1;
    int levelCode = 0;
    int levelID = 0;
    GameState state = GameState::UnStart;
    GameType type = GameType::Normal;
    std::chrono::year_month_day date{};
    std::optional<Level> currentLevel;
};

}  // namespace TorvelGame
