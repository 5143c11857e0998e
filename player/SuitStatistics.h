#pragma once

#include <string>

#include "player/OrderedJson.h"

namespace TorvelGame {

// The record of one difficulty number.
struct SuitStatistics {
    SuitStatistics() = default;
    explicit SuitStatistics(int difficulty) : difficulty(difficulty) {}

    int difficulty = 0;
    int gamePlayed = 0;
    int gameWin = 0;
    // Won games that came directly after a won game; a lost game does not bring it back to 0.
    int winningStreak = 0;
    bool lastGameResult = false;
    int bestSteps = 0;  // 0: no win yet
    int bestScore = 0;
    int bestTime = 0;  // seconds; 0: no win yet
    int totalScore = 0;

    // "0%" before any game, else the win rate with one decimal, "33.3%".
    std::string WinRateText() const;

    friend bool operator==(const SuitStatistics&, const SuitStatistics&) = default;
};

TORVEL_ORDERED_JSON(SuitStatistics, difficulty, gamePlayed, gameWin, winningStreak, lastGameResult, bestSteps,
                    bestScore, bestTime, totalScore)

}  // namespace TorvelGame
