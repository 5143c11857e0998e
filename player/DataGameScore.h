#pragma once

#include <string>
#include <vector>

#include "player/DataScore.h"

namespace TorvelGame {

// The scores of today's won games, under "Player_GameToday"; earlier days are dropped when it is saved.
class DataGameScore {
public:
    // Absent, empty or unreadable text gives an empty list.
    void Load();
    // Today's entries only, without a flush: the next flushing write makes them durable.
    void Save() const;
    void UpdateScore(int score, int time, int step, int difficulty);

    static std::string TodayKey();
    // Highest score first.
    std::vector<DataScore> GetTodayGameScores() const;
    // 0 when no game of that difficulty was won today.
    int GetTodayBestScore(int difficulty) const;

private:
    std::vector<DataScore> gameResultList;
};

}  // namespace TorvelGame
