#pragma once

#include <map>
#include <string>
#include <vector>

namespace TorvelGame {

// The daily challenge record: per calendar month the score of every solved day (stored as a JSON array of
// 31 integers under "Player_Daily_Month_{year}_{month}", 0 = not solved), and the crowns ever earned, one a
// solved day, under "Player_Daily_TotoalCrown". Months are read when first needed and then kept.
class DataDaily {
public:
    static constexpr int DAYS_PER_RECORD = 31;

    // The month the daily calendar last showed this run; 0 for none.
    int showingMonth = 0;
    int showingYear = 0;

    void Load();
    // Every change is written where it is made.
    void Save() const {}

    int totalCrown() const { return totalCrown_; }

    static std::string DailyMonthKey(int year, int month);
    // True when the month is cached, or its stored text reads as a month record and is now cached.
    bool CacheMonthData(int year, int month);
    // A month of zeros, stored with a flush and cached.
    void InitMonthData(int year, int month);

    // A day outside 1..31 is never solved and scores 0.
    bool Solved(int year, int month, int day);
    int GetScore(int year, int month, int day);
    int GetCompleteCount(int year, int month);
    // Marks the day won with its score (at least 1, since 0 means unsolved). The first win of a day earns its
    // crown, flushed together with the month; a later score is written without a flush.
    void SetTodayScore(int year, int month, int day, int score);
    void IncreaseAndSaveAllTimeCrown();

private:
    // The month's scores, read or created first.
    std::vector<int>& Month(int year, int month);

    int totalCrown_ = 0;
    std::map<std::string, std::vector<int>> cachedScores;
};

}  // namespace TorvelGame
