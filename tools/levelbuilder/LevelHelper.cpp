/*
 * Turns the level files into one SQLite database of deals and their solutions. Construction
 * parses, checks and sorts the files into two maps keyed by difficulty; BulidLevelTable writes
 * those maps to tables through connection_; QueryAll reads the deal tables back and moves the
 * database to its destination. The calls have to come in that order, because the connection is
 * open only from BulidLevelTable until QueryAll closes it. A run that fails in between leaves its
 * database file for the destructor to delete.
 */
#include "tools/levelbuilder/LevelHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Strings.h"
#include "player/LevelManager.h"
#include "player/LevelOriginal.h"

namespace TorvelGame {

namespace fs = std::filesystem;

namespace {

// Keeps only the last path component, so "data/spider_1.txt" is reported as "spider_1.txt: cannot
// be read".
[[noreturn]] void FailIn(const std::string& path, const std::string& problem) {
    throw std::runtime_error(fs::path(path).filename().string() + ": " + problem);
}

}  // namespace

// If loading throws here, the destructor does not run, so a database file already in
// persistentData stays as it is.
LevelHelper::LevelHelper(Folders folders) : folders_(std::move(folders)) {
    platform::LogInfo(folders_.persistentData);
    LoadLevelOriginData();
}

LevelHelper::~LevelHelper() {
    // Closed before the removal, because some platforms refuse to delete an open file.
    connection_.reset();
    // A database that was not handed over is unfinished.
    std::error_code ignored;
    // After a completed QueryAll the file has moved away and this removes nothing. The error_code
    // overload does not throw on failure, which matters while another exception is unwinding.
    fs::remove(databasePath(), ignored);
}

void LevelHelper::LoadLevelOriginData() {
    for (const LevelFile& file : LEVEL_FILES) {
        std::string path = folders_.levelFiles + "/" + file.name;
        std::vector<LevelOriginal> entries = ReadSortedEntries(path, file.difficulty);
        // The slice follows the sort, so positions count by difficulty, not by place in the file.
        // Of 10000 entries, 5000 to 9999 stay, which makes 5000 deals; 9999 entries are one too
        // few and fail.
        if (file.difficulty == 4) {
            if (static_cast<int>(entries.size()) <= FOUR_SUIT_LAST)
                FailIn(path, platform::Format("{0} entries, the four-suit table needs at least {1}", entries.size(),
                                              FOUR_SUIT_LAST + 1));
            entries = std::vector<LevelOriginal>(entries.begin() + FOUR_SUIT_FIRST, entries.begin() + FOUR_SUIT_LAST + 1);
        }
        std::vector<Level>& levels = levelLists_[file.difficulty];
        std::vector<Solution>& solutions = solutionLists_[file.difficulty];
        // Clearing lets a repeated call replace the lists instead of doubling them.
        levels.clear();
        solutions.clear();
        // Both lists are filled from the same sliced entries, so a deal and its solution are kept
        // or dropped together.
        for (const LevelOriginal& entry : entries) {
            levels.push_back(entry.GetLevelTable());
            solutions.push_back({entry.id, platform::Join(entry.moves, ",")});
        }
    }
    platform::LogInfo(platform::Format("LoadLevelOriginData! {0} {1} {2} {3} {4}", levelLists_[1].size(),
                                       levelLists_[2].size(), levelLists_[4].size(), levelLists_[10].size(),
                                       levelLists_[11].size()));
}

// Returns the whole file: the four-suit slice is applied only in LoadLevelOriginData.
std::vector<Level> LevelHelper::GetLevelFromFile(const std::string& path, int difficulty) {
    std::vector<Level> levels;
    for (const LevelOriginal& entry : ReadSortedEntries(path, difficulty)) levels.push_back(entry.GetLevelTable());
    return levels;
}

// A std::invalid_argument from parsing or validation leaves as a std::runtime_error that names the
// file; other exception types pass through unchanged.
std::vector<LevelOriginal> LevelHelper::ReadSortedEntries(const std::string& path, int difficulty) {
    std::optional<std::string> text = LoadTextFile(path);
    if (!text) FailIn(path, "cannot be read");
    std::vector<LevelOriginal> entries;
    try {
        entries = LevelOriginal::ParseList(*text);
    } catch (const std::invalid_argument& error) {
        FailIn(path, error.what());
    }
    // Ids are compared before the sort, so the reported positions are those of the parsed list.
    // emplace keeps the first position: ids 7, 9, 7 give "entry 2 (id 7): the id of entry 0
    // again".
    std::unordered_map<int, size_t> entryOfCode;
    for (size_t i = 0; i < entries.size(); ++i) {
        try {
            entries[i].Validate(difficulty);
        } catch (const std::invalid_argument& error) {
            FailIn(path, platform::Format("entry {0} (id {1}): {2}", i, entries[i].id, error.what()));
        }
        auto [seen, added] = entryOfCode.emplace(entries[i].id, i);
        if (!added)
            FailIn(path,
                   platform::Format("entry {0} (id {1}): the id of entry {2} again", i, entries[i].id, seen->second));
    }
    // A stable sort keeps entries that compare equal in file order, so the same file gives the
    // same slice and the same row order on each run.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LevelOriginal& a, const LevelOriginal& b) { return a.CompareTo(b) < 0; });
    return entries;
}

std::optional<std::string> LevelHelper::LoadTextFile(const std::string& path) {
    platform::LogInfo("path :" + path);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt, so a caller sees nullopt only for an empty
    // path or a file that would not open.
    text << in.rdbuf();
    return text.str();
}

void LevelHelper::BulidLevelTable() {
    // A leftover of an earlier run would make the tables exist already.
    fs::remove(databasePath());
    connection_ = std::make_unique<platform::SqliteDatabase>(databasePath(), platform::SqliteDatabase::Mode::Create);
    // The deal tables must exist before InsertLevel runs; InsertSolutions creates its own.
    for (const LevelFile& file : LEVEL_FILES) CreateTable_Query(LevelManager::TableName(file.difficulty));
    InsertLevel();
    InsertSolutions();
}

// SQLite does not enforce the length in varchar(305). The unique index makes a second row with the
// same Code fail.
void LevelHelper::CreateTable_Query(const std::string& tableName) {
    std::string create = platform::Format(
        "CREATE TABLE \"{0}\" (\"Id\" INTEGER PRIMARY KEY, \"Code\" INTEGER NOT NULL, \"Step\" INTEGER NOT NULL, "
        "\"Cards\" varchar(305) NOT NULL, \"Active\" INTEGER NOT NULL DEFAULT 1)",
        tableName);
    // Deals are looked up by code at run time.
    std::string index = platform::Format("CREATE UNIQUE INDEX \"{0}_Code\" ON \"{0}\" (\"Code\")", tableName);
    Connection().Transaction([&] {
        platform::LogInfo("sqlCreate: " + create);
        Connection().Execute(create);
        platform::LogInfo("sqlCreate: " + index);
        Connection().Execute(index);
    });
}

void LevelHelper::InsertLevel() {
    for (const LevelFile& file : LEVEL_FILES)
        InsertInfo(LevelManager::TableName(file.difficulty), levelLists_.at(file.difficulty));
}

// Id is left out of the column list, so SQLite numbers the rows of a fresh table 1, 2, 3 and Id
// becomes the easiest-first rank. In the four-suit table, Id 1 is sorted position 5000.
void LevelHelper::InsertInfo(const std::string& tableName, const std::vector<Level>& levels) {
    std::string insert = platform::Format("INSERT INTO {0} (Code, Cards, Active, Step) VALUES (?, ?, ?, ?)", tableName);
    // One transaction for the whole list spares SQLite a commit per row, which would be slow for
    // thousands of deals.
    Connection().Transaction([&] {
        platform::LogInfo("sqlInsert : " + insert);
        platform::SqliteStatement statement = Connection().Prepare(insert);
        for (const Level& level : levels) {
            // Parameter numbers follow the INSERT's column list, where Step is last, not the
            // column order of the table.
            statement.Bind(1, level.Code).Bind(2, level.Cards).Bind(3, level.Active).Bind(4, level.Step);
            statement.Step();
            statement.Reset();
        }
    });
}

void LevelHelper::InsertSolutions() {
    for (const LevelFile& file : LEVEL_FILES) {
        const std::string table = LevelManager::SolutionTableName(file.difficulty);
        Connection().Transaction([&] {
            // Code is the primary key itself here, so a lookup by code needs no further index and
            // a repeated code fails.
            Connection().Execute(platform::Format(
                "CREATE TABLE \"{0}\" (\"Code\" INTEGER PRIMARY KEY, \"Moves\" TEXT NOT NULL)", table));
            platform::SqliteStatement statement =
                Connection().Prepare(platform::Format("INSERT INTO {0} (Code, Moves) VALUES (?, ?)", table));
            for (const Solution& solution : solutionLists_.at(file.difficulty)) {
                statement.Bind(1, solution.code).Bind(2, solution.moves);
                statement.Step();
                statement.Reset();
            }
        });
    }
}

std::vector<Level> LevelHelper::Query(const std::string& tableName) {
    platform::SqliteStatement query = Connection().Prepare(
        platform::Format("SELECT W.Id, W.Code, W.Step, W.Cards, W.Active FROM {0} W ORDER BY W.Id", tableName));
    std::vector<Level> levels;
    while (query.Step())
        levels.push_back(
            Level{query.Int("Id"), query.Int("Code"), query.Int("Step"), query.Text("Cards"), query.Int("Active")});
    return levels;
}

// The counts come from Query, which loads each table in full, so they have to be taken while the
// connection is still open.
void LevelHelper::QueryAll() {
    for (const LevelFile& file : LEVEL_FILES)
        platform::LogInfo(platform::Format("list_{0} : {1}", file.difficulty,
                                           Query(LevelManager::TableName(file.difficulty)).size()));
    // The database has to be closed before its file is moved. From here on Connection() throws
    // until the tables are built again.
    connection_.reset();
    const std::string source = databasePath();
    if (!fs::exists(source)) {
        platform::LogInfo("file not exists srcFilename : " + source);
        return;
    }
    if (fs::exists(folders_.assetFile)) {
        platform::LogInfo("delete : " + folders_.assetFile);
        fs::remove(folders_.assetFile);
    }
    // A rename does not copy, so the work folder and the asset file have to be on the same file
    // system.
    fs::rename(source, folders_.assetFile);
    if (fs::exists(folders_.assetFile)) platform::LogInfo("move success : " + folders_.assetFile);
}

platform::SqliteDatabase& LevelHelper::Connection() {
    if (!connection_) throw std::runtime_error("the deal database is not open: build the tables first");
    return *connection_;
}

}  // namespace TorvelGame
