#pragma once

#include <map>

#include "player/SuitStatistics.h"

namespace TorvelGame {

// The play count and the per-difficulty records, kept under "Player_PlayTime" and "Player_Statistics".
class DataStatistics {
public:
    static constexpr int DIFFICULTIES[] = {10, 11, 1, 2, 4};

    // Stored records, completed with fresh ones for missing difficulties; nothing readable gives fresh
    // records, saved at once.
    void Load();
    void Save() const;
    // Fresh records for every difficulty, saved.
    void Reset();
    static std::map<int, SuitStatistics> DefaultStatistics();

    const std::map<int, SuitStatistics>& GetSuitStatistics() const { return statisticsDict; }
    // A fresh record when the difficulty has none.
    SuitStatistics GetSuitStatistics(int difficulty) const;
    int GetSuitStatisticsBestScore(int difficulty) const { return GetSuitStatistics(difficulty).bestScore; }
    int GetSuitStatisticsWin(int difficulty) const { return GetSuitStatistics(difficulty).gameWin; }
    int GetTotalWin() const;

    // One more new game requested; written with the next Save.
    void UpdatePlayTime();
    int GetPlayTime() const { return playTime; }
    // A lost game passes zeros for steps, score and time. Nothing is counted for a number that is no difficulty.
    void UpdateStatistics(int difficulty, bool completed, int steps, int score, int time);

    // The stored text: keys in ascending numeric order.
    static std::string ToJson(const std::map<int, SuitStatistics>& statistics);
    // The records of a value that passed the stored key's check (each under its own difficulty number).
    static std::map<int, SuitStatistics> FromJson(const nlohmann::json& stored);

private:
    int playTime = 0;
    std::map<int, SuitStatistics> statisticsDict;
};

}  // namespace TorvelGame
