#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/SingleInstance.h"
#include "player/Level.h"
#include "player/LevelDatabase.h"

namespace TorvelGame {

// Picks deals from the deal database: ordinary new games (from an easy pool while the player is new) and
// the daily challenge of a calendar date. The codes of every table's active deals are read once at creation.
class LevelManager : public platform::SingleInstance<LevelManager> {
public:
    static constexpr int EASY_POOL_SIZE = 40;
    static constexpr int DIFFICULTIES[] = {1, 2, 4, 10, 11};

    void OnSingletonInit();

    void CacheLevel(int difficulty);
    // Codes of the table's active deals in Id order; empty when the table cannot be read.
    std::vector<int> GetLevelsCode(int difficulty);
    std::optional<Level> Next(int difficulty);
    // A position in the easy pool (the first 40 codes) not handed out yet in this run, while there is one.
    int GetEasyIndex(int difficulty, const std::vector<int>& codes, std::mt19937_64& random);
    std::optional<Level> Daily(int difficulty, std::chrono::year_month_day date);
    // The deal with that code; none when there is no such row or its card list is not the mode's deck.
    std::optional<Level> GetLevel(int difficulty, int code);
    static std::string TableName(int difficulty);

    // The recorded solution of the deal with that code, as its move texts; none when the catalogue holds no
    // solution for it (or no solution table at all). Whether the steps apply is for the replay to find out.
    std::optional<std::vector<std::string>> GetSolution(int difficulty, int code);
    // "Solution_{0}" filled with the difficulty number: the deal's code and its moves joined by commas.
    static std::string SolutionTableName(int difficulty);

    // Where `Next` reads the player's play count; until set, the stored "Player_PlayTime".
    void SetPlayCountSource(std::function<int()> source) { playCountSource_ = std::move(source); }

private:
    std::optional<Level> LevelAt(int difficulty, const std::vector<int>& codes, size_t position, const char* logPrefix);

    std::map<int, std::vector<int>> cache;
    std::map<int, std::vector<int>> easyPlayDict;
    platform::Weak<LevelDatabase> database_;
    std::function<int()> playCountSource_;
};

}  // namespace TorvelGame
