/*
 * Chooses deals from the database for ordinary and daily games and reads their recorded solutions.
 * At start it caches the codes of the active deals per difficulty. Next and Daily each work out a
 * position in that list, and LevelAt turns it into a code that GetLevel reads and checks. Without
 * a database the code lists stay empty and the lookups return none.
 */
#include "player/LevelManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {

namespace {

// `count` must be at least 1, because 0 would give the distribution an upper bound below its lower
// one. Next rules out empty lists before drawing.
int RandomBelow(std::mt19937_64& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

int DayOfYear(std::chrono::year_month_day date) {
    using namespace std::chrono;
    // Counts from 1: 1 January gives 1, 1 February 32, and 31 December 365 or, in a leap year,
    // 366.
    return static_cast<int>((sys_days(date) - sys_days(date.year() / January / 1)).count()) + 1;
}

}  // namespace

void LevelManager::OnSingletonInit() {
    database_ = &LevelDatabase::FindOrCreate();
    // Next and Daily read only this cache, so a difficulty not cached here has no deals for them.
    for (int difficulty : DIFFICULTIES) CacheLevel(difficulty);
}

void LevelManager::CacheLevel(int difficulty) { cache[difficulty] = GetLevelsCode(difficulty); }

std::vector<int> LevelManager::GetLevelsCode(int difficulty) {
    // The order by Id fixes each deal's position, on which both the easy pool and the daily choice
    // rest. The table name is formatted in because SQLite cannot bind one as a parameter.
    std::string sql =
        platform::Format("SELECT W.Id, W.Code FROM {0} W WHERE Active = 1 ORDER BY W.Id", TableName(difficulty));
    platform::LogInfo("sql: " + sql);
    std::vector<int> codes;
    LevelDatabase* database = database_.get();
    if (!database || !database->connection()) return codes;
    try {
        platform::SqliteStatement query = database->connection()->Prepare(sql);
        while (query.Step()) codes.push_back(query.Int("Code"));
    } catch (const std::runtime_error& error) {
        platform::LogError(std::string("[Level] cannot read the deals: ") + error.what());
        // Codes read before the failure are dropped, so the cache never holds part of a table,
        // which would shift the daily choice.
        return {};
    }
    platform::LogInfo(platform::Format("{0} : {1}", difficulty, codes.size()));
    return codes;
}

std::optional<Level> LevelManager::Next(int difficulty) {
    auto cached = cache.find(difficulty);
    if (cached == cache.end() || cached->second.empty()) return std::nullopt;
    const std::vector<int>& codes = cached->second;
    std::mt19937_64& random = platform::Runtime::Current().random();
    // The supplied count goes before the stored one, which can lag behind: DataStatistics raises
    // its count in memory and writes it with a later save.
    int playTime = playCountSource_ ? playCountSource_() : PlayerPrefsHelper::GetInt(PrefsKey::Player_PlayTime);
    platform::LogInfo(platform::Format("playTime = {0}", playTime));
    // Counts up to 2 draw from the easy pool at the front of the list; from 3 on, and for
    // difficulty 4 from the start, the whole list is open.
    int position = playTime > 2 || difficulty == 4 ? RandomBelow(random, static_cast<int>(codes.size()))
                                                   : GetEasyIndex(difficulty, codes, random);
    return LevelAt(difficulty, codes, position, "[Level] Next: index: ");
}

// Draws a position from the first deals of the list and remembers it per difficulty, so that early
// games avoid repeats until the pool is used up.
int LevelManager::GetEasyIndex(int difficulty, const std::vector<int>& codes, std::mt19937_64& random) {
    const int poolSize = std::min(static_cast<int>(codes.size()), EASY_POOL_SIZE);
    std::vector<int>& used = easyPlayDict[difficulty];
    if (static_cast<int>(used.size()) >= poolSize) {
        used.clear();
        platform::LogInfo(platform::Format("clear easy index--------------------->{0}", difficulty));
    }
    int position = 0;
    // The tries are limited, so a repeat is still possible. With a pool of 3 and 0 and 2 used,
    // drawing 0, 2, 0 returns 0 and records nothing; drawing 1 completes the pool, and the next
    // call clears it.
    for (int attempt = 0; attempt < poolSize; ++attempt) {
        position = RandomBelow(random, poolSize);
        platform::LogInfo(platform::Format("GetEasyIndex : {0} , count : {1}", position, attempt));
        if (std::find(used.begin(), used.end(), position) == used.end()) {
            used.push_back(position);
            break;
        }
    }
    return position;
}

std::optional<Level> LevelManager::Daily(int difficulty, std::chrono::year_month_day date) {
    auto cached = cache.find(difficulty);
    // An empty table has no position to wrap onto.
    if (cached == cache.end() || cached->second.empty()) return std::nullopt;
    // The date alone sets the position, so a day keeps its deal as long as the list is unchanged.
    int position = DayOfYear(date);
    platform::LogInfo(platform::Format("[Level] Daily: index: {0}", position));
    return LevelAt(difficulty, cached->second, position, "[Level] Daily: index: ");
}

std::optional<Level> LevelManager::LevelAt(int difficulty, const std::vector<int>& codes, size_t position,
                                           const char* logPrefix) {
    // Wraps days beyond a short list: day 250 with 100 codes gives position 50. `codes` must not
    // be empty, as the remainder by 0 is undefined; both callers check this.
    if (position >= codes.size()) position %= codes.size();
    int code = codes[position];
    platform::LogInfo(platform::Format("{0}{1} , code : {2} , difficult : {3}", logPrefix, position, code, difficulty));
    return GetLevel(difficulty, code);
}

// Looks up by code without the Active test, so a deal no longer in the cached lists can still be
// read.
std::optional<Level> LevelManager::GetLevel(int difficulty, int code) {
    const std::string table = TableName(difficulty);
    platform::LogInfo(platform::Format("sql: SELECT W.Id, W.Code, W.Cards FROM {0} W WHERE W.Code = {1}", table, code));
    LevelDatabase* database = database_.get();
    if (!database || !database->connection()) return std::nullopt;
    Level level;
    try {
        platform::SqliteStatement query = database->connection()->Prepare(
            platform::Format("SELECT W.Id, W.Code, W.Cards FROM {0} W WHERE W.Code = ?", table));
        // SQLite numbers its parameters from 1. No row means the table has no such code.
        if (!query.Bind(1, code).Step()) return std::nullopt;
        level.Id = query.Int("Id");
        level.Code = query.Int("Code");
        level.Cards = query.Text("Cards");
    } catch (const std::runtime_error& error) {
        platform::LogError(std::string("[Level] cannot read the deal: ") + error.what());
        return std::nullopt;
    }
    std::optional<std::vector<int>> cardIds = level.GetCardIds();
    // Stops a damaged deal before it reaches the table: difficulty 10 needs the ids 0 to 47 once
    // each, difficulty 1 the ids 0 to 103.
    if (!cardIds || !Level::IsDeck(*cardIds, difficulty)) {
        platform::LogError(platform::Format("[Level] deal {0} of {1} is not a deck of the mode", code, table));
        return std::nullopt;
    }
    return level;
}

std::string LevelManager::TableName(int difficulty) { return platform::Format("Level_{0}", difficulty); }

// A solution is optional, so a failed read is logged as a warning and gives none, like a missing
// row. The moves are returned as unparsed text pieces.
std::optional<std::vector<std::string>> LevelManager::GetSolution(int difficulty, int code) {
    LevelDatabase* database = database_.get();
    if (!database || !database->connection()) return std::nullopt;
    std::string moves;
    try {
        platform::SqliteStatement query = database->connection()->Prepare(
            platform::Format("SELECT S.Moves FROM {0} S WHERE S.Code = ?", SolutionTableName(difficulty)));
        if (!query.Bind(1, code).Step()) return std::nullopt;
        moves = query.Text("Moves");
    } catch (const std::runtime_error& error) {
        platform::LogWarning(std::string("[Level] no recorded solution: ") + error.what());
        return std::nullopt;
    }
    // Empty text counts as no solution, so a returned list comes from recorded moves.
    if (moves.empty()) return std::nullopt;
    return platform::Split(moves, ',');
}

std::string LevelManager::SolutionTableName(int difficulty) { return platform::Format("Solution_{0}", difficulty); }

}  // namespace TorvelGame
