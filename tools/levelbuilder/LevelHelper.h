#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SqliteDatabase.h"
#include "player/Level.h"
#include "player/LevelOriginal.h"

namespace TorvelGame {

// Builds the deal database from the level files: every file is read and checked when the helper is made,
// so a bad file stops the build before a database exists. Failures throw std::runtime_error naming the file,
// the entry and the problem.
class LevelHelper {
public:
    struct Folders {
        std::string levelFiles;      // holds "spider_1.txt", ..., "zandor_2.txt"
        std::string persistentData;  // where "myLevel.sqlite" is built
        std::string assetFile;       // where the finished database is handed over ("level.bytes")
    };

    // The level file feeding each difficulty number's table, in build order.
    struct LevelFile {
        const char* name;
        int difficulty;
    };
    static constexpr LevelFile LEVEL_FILES[] = {
        {"spider_1.txt", 1}, {"spider_2.txt", 2}, {"spider_4.txt", 4}, {"zandor_1.txt", 10}, {"zandor_2.txt", 11}};
    // The four-suit table keeps the sorted positions FOUR_SUIT_FIRST to FOUR_SUIT_LAST.
    static constexpr int FOUR_SUIT_FIRST = 5000;
    static constexpr int FOUR_SUIT_LAST = 9999;

    explicit LevelHelper(Folders folders);
    ~LevelHelper();
    LevelHelper(const LevelHelper&) = delete;
    LevelHelper& operator=(const LevelHelper&) = delete;

    void LoadLevelOriginData();
    // The file's deals, easiest first.
    static std::vector<Level> GetLevelFromFile(const std::string& path, int difficulty);
    static std::optional<std::string> LoadTextFile(const std::string& path);

    void BulidLevelTable();
    void CreateTable_Query(const std::string& tableName);
    void InsertLevel();
    void InsertInfo(const std::string& tableName, const std::vector<Level>& levels);
    // The recorded solution of every deal in the tables, by code, so that a player can watch one.
    void InsertSolutions();
    std::vector<Level> Query(const std::string& tableName);
    // Logs the row counts, then moves the built database to the asset file.
    void QueryAll();

    std::string databasePath() const { return folders_.persistentData + "/myLevel.sqlite"; }

private:
    platform::SqliteDatabase& Connection();
    // The file's entries, checked, easiest first.
    static std::vector<LevelOriginal> ReadSortedEntries(const std::string& path, int difficulty);

    struct Solution {
        int code;
        std::string moves;  // the move texts joined by commas
    };

    Folders folders_;
    std::map<int, std::vector<Level>> levelLists_;
    std::map<int, std::vector<Solution>> solutionLists_;
    std::unique_ptr<platform::SqliteDatabase> connection_;
};

}  // namespace TorvelGame
