/*
 * Loads the player's stored state once and keeps flags, counters and records up to date as games
 * end. The Update methods change the member and store it, or pass the result on to the statistics.
 * The winning streak and the mode it belongs to live only in memory; UpdateStatistics maintains
 * them, and the two Next methods read them to suggest a harder mode.
 */
#include "player/PlayerManager.h"

#include "platform/Math.h"
#include "player/AnalyticsKey.h"
#include "player/AnalyticsSink.h"
#include "player/GameState.h"
#include "player/LocalTime.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {

// When a game is under way, only the member is set to 0; the stored first-play flag is left as it
// is.
void PlayerManager::OnSingletonInit() {
    oneDayAdTimes = PlayerPrefsHelper::GetInt(GetOneDayAdTimesKey());
    isFirstPlay = PlayerPrefsHelper::GetInt(PrefsKey::Player_IsFirstPlay);
    // A game under way says the first deal was dealt, whatever became of the flag.
    if (PlayerPrefsHelper::GetInt(PrefsKey::GameData_State) == static_cast<int>(GameState::Playing)) isFirstPlay = 0;
    isFirstCompleted = PlayerPrefsHelper::GetInt(PrefsKey::Player_IsFirstCompleted);
    statistics.Load();
    daily.Load();
    gameScore.Load();
    // After the statistics: the win count unlocks themes.
    themeList.Load(statistics.GetTotalWin());
}

std::string PlayerManager::GetOneDayAdTimesKey() {
    // The date is part of the key, so a new day reads a different entry and no counter has to be
    // reset.
    return "Player_OneDayAdTimes" + LocalTime::DayKey(LocalTime::Today());
}

void PlayerManager::UpdateOneDayAdTimes() {
    oneDayAdTimes = platform::SaturatingAdd(oneDayAdTimes, 1);
    PlayerPrefsHelper::SaveInt(GetOneDayAdTimesKey(), oneDayAdTimes);
}

// Does not look at the flag itself: each call sends the event, so the caller decides whether this
// is the first game.
void PlayerManager::UpdateFirstPlay(int difficulty) {
    AnalyticsSink::Current().LogEvent(AnalyticsKey::First_Game_Start, std::to_string(difficulty));
    isFirstPlay = 0;
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_IsFirstPlay, isFirstPlay);
}

void PlayerManager::UpdateFirstComplete(int difficulty) {
    AnalyticsSink::Current().LogEvent(AnalyticsKey::First_Game_Complete, std::to_string(difficulty));
    isFirstCompleted = 1;
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_IsFirstCompleted, isFirstCompleted);
}

void PlayerManager::UpdateStatistics(GameSelected gameSelected, int difficulty, bool completed, int steps, int score,
                                     int time) {
    if (gameSelected != GameSelected::Nomal) {
        // A change of mode drops the old streak before this game counts. After two Simple wins, a
        // Medium win leaves a streak of 1, not 3.
        if (gameSelected != currentPlay) {
            winningStreak = 0;
            currentPlay = gameSelected;
        }
        winningStreak = completed ? winningStreak + 1 : 0;
    }
    statistics.UpdateStatistics(difficulty, completed, steps, score, time);
}

// A Nomal game neither adds to the streak nor breaks it, so Simple win, Nomal loss, Simple win
// still reaches 2.
bool PlayerManager::NextLevelGameGuide() const {
    switch (currentPlay) {
        case GameSelected::Simple:
            return winningStreak >= 2;
        case GameSelected::Medium:
            return winningStreak >= 3;
        case GameSelected::Expert:
            return winningStreak >= 5;
        default:
            return false;
    }
}

// Looks only at the last mode played, not at the streak. Master has nothing above it and gives
// Undefined.
GameSelected PlayerManager::NextGameSelected() const {
    switch (currentPlay) {
        case GameSelected::Simple:
            return GameSelected::Medium;
        case GameSelected::Medium:
            return GameSelected::Expert;
        case GameSelected::Expert:
            return GameSelected::Master;
        default:
            return GameSelected::Undefined;
    }
}

}  // namespace TorvelGame
