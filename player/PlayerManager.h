#pragma once

#include <string>

#include "platform/SingleInstance.h"
#include "player/DataDaily.h"
#include "player/DataGameScore.h"
#include "player/DataStatistics.h"
#include "player/DataThemeList.h"
#include "services/GameSelected.h"

namespace TorvelGame {

// What the game remembers about the player: first-game flags, rewarded videos watched today, the play
// count and statistics, the daily challenge record, today's scores and the themes. Everything is loaded when the
// instance is created.
class PlayerManager : public platform::SingleInstance<PlayerManager> {
public:
    void OnSingletonInit();

    // "Player_OneDayAdTimes" followed by today's "yyyy-M-d".
    static std::string GetOneDayAdTimesKey();
    int GetOneDayAdTimes() const { return oneDayAdTimes; }
    void UpdateOneDayAdTimes();

    // Until the first-play deal has been dealt, and only while fewer than two games were requested.
    bool IsFirstPlay() const { return isFirstPlay == 1 && statistics.GetPlayTime() < 2; }
    int PlayTime() const { return statistics.GetPlayTime(); }
    void UpdateFirstPlay(int difficulty);
    bool IsFirstCompleted() const { return isFirstCompleted == 1; }
    void UpdateFirstComplete(int difficulty);

    // The streak of this run in `currentPlay` (not for the two-suit Zandor mode), then the stored record.
    void UpdateStatistics(GameSelected gameSelected, int difficulty, bool completed, int steps, int score, int time);
    bool NextLevelGameGuide() const;
    GameSelected NextGameSelected() const;

    int GetSuitStatisticsBestScore(int difficulty) const { return statistics.GetSuitStatisticsBestScore(difficulty); }
    int GetSuitStatisticsWin(int difficulty) const { return statistics.GetSuitStatisticsWin(difficulty); }
    DataStatistics& GetStatistics() { return statistics; }
    DataDaily& GetDaily() { return daily; }
    DataGameScore& GetGameScore() { return gameScore; }
    DataThemeList& GetThemeList() { return themeList; }

private:
    friend class platform::SingleInstance<PlayerManager>;
    PlayerManager() = default;

    int oneDayAdTimes = 0;
    int isFirstPlay = 1;
    GameSelected currentPlay = GameSelected::Undefined;
    int winningStreak = 0;
    int isFirstCompleted = 0;
    DataStatistics statistics;
    DataDaily daily;
    DataGameScore gameScore;
    DataThemeList themeList;
};

}  // namespace TorvelGame
