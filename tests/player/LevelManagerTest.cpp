/*
 * Tests how a deal is picked from a SQLite table per difficulty: by code, at random for the next
 * game, or by date for the daily deal. Each test writes its own database, places a tagged scene
 * object that opens it, and asks LevelManager, which caches the active codes and then fetches the
 * chosen deal. Random picks can't be predicted, so those tests check the range of the codes and
 * read the captured log to learn which branch ran. The last tests show that bad data leads to an
 * empty result and a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SqliteDatabase.h"
#include "platform/Strings.h"
#include "player/LevelManager.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "tests/support/TestRuntime.h"

using namespace std::chrono;
using TorvelGame::Level;
using TorvelGame::LevelDatabase;
using TorvelGame::LevelManager;

namespace {

// The deck 0..size-1 turned by `shift`, so that every code has its own card order.
std::string Cards(int size, int shift) {
    // With size 48 and shift 1 this gives "1,2,...,47,0": each id still appears once, so the
    // result is a valid deck for any shift that isn't negative.
    std::string cards;
    for (int i = 0; i < size; ++i) cards += (i ? "," : "") + std::to_string((i + shift) % size);
    return cards;
}

struct Row {
    int code;
    std::string cards;
    int active = 1;
};

// A deal database in the data folder, read by a LevelManager through the scene's "LevelDBManager" object.
class LevelManagerTest : public testsupport::RuntimeTest {
protected:
    // Used for writing and for opening, so setting databasePath_ before the first write moves both
    // to another file.
    std::string path() const { return databasePath_.empty() ? dataDir() + "/level.bytes" : databasePath_; }

    // Id is left out of the insert, so SQLite numbers the rows 1, 2, 3 in the order given. Step is
    // 50 in each row, which lets a test tell a column that was read from one left at its default.
    void WriteTable(int difficulty, const std::vector<Row>& rows) {
        platform::SqliteDatabase db(path(), platform::SqliteDatabase::Mode::Create);
        std::string table = LevelManager::TableName(difficulty);
        db.Execute(
            platform::Format("CREATE TABLE \"{0}\" (\"Id\" INTEGER PRIMARY KEY, \"Code\" INTEGER NOT NULL, "
                             "\"Step\" INTEGER NOT NULL, \"Cards\" varchar(305) NOT NULL, "
                             "\"Active\" INTEGER NOT NULL DEFAULT 1)",
                             table));
        // The table name is put in by formatting because SQL allows parameters only for values.
        // The statement is prepared once and must be reset after each step before it can run
        // again.
        platform::SqliteStatement insert =
            db.Prepare(platform::Format("INSERT INTO {0} (Code, Cards, Active, Step) VALUES (?, ?, ?, 50)", table));
        for (const Row& row : rows) {
            insert.Bind(1, row.code).Bind(2, row.cards).Bind(3, row.active).Step();
            insert.Reset();
        }
    }

    // Codes 1000, 1001, ... with valid decks, in Id order.
    void WriteDeals(int difficulty, int count) {
        std::vector<Row> rows;
        // The shift equals the offset of the code, so the card text alone tells which deal was
        // fetched.
        for (int i = 0; i < count; ++i) rows.push_back({1000 + i, Cards(Level::DeckSize(difficulty), i)});
        WriteTable(difficulty, rows);
    }

    // With no play count given, the manager reads the stored one.
    LevelManager& Manager(std::optional<int> playCount = 5) {
        platform::GameObject* object = platform::GameObject::Create("LevelDBManager");
        object->SetTag(LevelDatabase::TAG);
        object->AddComponent<LevelDatabase>(path());
        LevelManager& manager = LevelManager::Instance();
        if (playCount) manager.SetPlayCountSource([playCount] { return *playCount; });
        return manager;
    }

    testsupport::LogCapture log;
    std::string databasePath_;
};

TEST_F(LevelManagerTest, CachesActiveCodesInIdOrderAndFetchesADealByCode) {
    WriteTable(2, {{30, Cards(104, 0)}, {10, Cards(104, 1), 0}, {20, Cards(104, 2)}});
    LevelManager& manager = Manager();

    // The rows got Ids 1, 2 and 3 for codes 30, 10 and 20. Code 10 is inactive and drops out, and
    // the order follows Id, not Code.
    EXPECT_EQ(manager.GetLevelsCode(2), (std::vector<int>{30, 20}));
    EXPECT_TRUE(log.Contains("sql: SELECT W.Id, W.Code FROM Level_2 W WHERE Active = 1 ORDER BY W.Id"));
    EXPECT_TRUE(log.Contains("2 : 2"));

    std::optional<Level> level = manager.GetLevel(2, 20);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Id, 3);
    EXPECT_EQ(level->Code, 20);
    EXPECT_EQ(level->Cards, Cards(104, 2));
    // The query reads only Id, Code and Cards, so Step and Active keep their defaults although the
    // row holds 50 and 1.
    EXPECT_EQ(level->Step, 0);
    EXPECT_EQ(level->Active, 0);
    EXPECT_TRUE(log.Contains("sql: SELECT W.Id, W.Code, W.Cards FROM Level_2 W WHERE W.Code = 20"));
    EXPECT_FALSE(manager.GetLevel(2, 99));

    // An inactive deal is never the daily deal: day 1 is the position after code 30.
    std::optional<Level> daily = manager.Daily(2, 2025y / January / 1d);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->Code, 20);
}

TEST_F(LevelManagerTest, NewPlayersDrawFromTheFortyEasiestWithoutRepeatsWhileTheyCan) {
    WriteDeals(1, 60);
    LevelManager& manager = Manager(1);
    std::set<int> handedOut;
    for (int game = 0; game < 80; ++game) {
        SCOPED_TRACE(game);
        // Cleared for each game so that the messages checked below belong to this pick alone.
        log.Clear();
        std::optional<Level> level = manager.Next(1);
        ASSERT_TRUE(level);
        // The pool is the first 40 deals in Id order, codes 1000 to 1039; the table's other 20
        // must never come up.
        EXPECT_LT(level->Code, 1040);
        EXPECT_TRUE(log.Contains("playTime = 1"));
        // The used positions are forgotten only when the whole pool has been handed out, so the
        // test's own set must hold 40 codes at that moment and starts again with it.
        if (log.Contains("clear easy index--------------------->1")) {
            EXPECT_EQ(handedOut.size(), 40u);
            handedOut.clear();
        }
        // A repeat only after every one of the 40 tries hit a used position.
        if (!handedOut.insert(level->Code).second) {
            EXPECT_EQ(log.Count("GetEasyIndex : "), 40);
        }
    }
}

TEST_F(LevelManagerTest, ATableShorterThanThePoolUsesAllItsDeals) {
    WriteDeals(10, 3);
    LevelManager& manager = Manager(0);
    std::set<int> codes;
    // Thirty games on three deals must empty the list of used positions on the way. A pool fixed
    // at 40 would reach positions this table doesn't have.
    for (int game = 0; game < 30; ++game) codes.insert(manager.Next(10)->Code);
    EXPECT_EQ(codes, (std::set<int>{1000, 1001, 1002}));
    EXPECT_TRUE(log.Contains("clear easy index--------------------->10"));
}

TEST_F(LevelManagerTest, ExperiencedPlayersAndFourSuitsDrawFromTheWholeTable) {
    struct Case {
        int difficulty;
        int playCount;
    };
    // Difficulty 4 skips the pool even for a player with no games; difficulty 2 skips it because
    // three games have been played.
    for (Case c : {Case{4, 0}, Case{2, 3}}) {
        SCOPED_TRACE(c.difficulty);
        Restart();
        log.Clear();
        // Both rounds write to the same file, since the data folder survives the restart; the
        // tables have different names and don't collide.
        WriteDeals(c.difficulty, 100);
        LevelManager& manager = Manager(c.playCount);
        int beyondPool = 0;
        // 60 of the 100 deals lie past the pool, so with even draws the chance that all 50 games
        // miss them is 0.4 to the 50th.
        for (int game = 0; game < 50; ++game) beyondPool += manager.Next(c.difficulty)->Code >= 1040;
        EXPECT_GT(beyondPool, 0);
        EXPECT_FALSE(log.Contains("GetEasyIndex"));
        EXPECT_TRUE(log.Contains(platform::Format(" , difficult : {0}", c.difficulty)));
    }
}

TEST_F(LevelManagerTest, WithoutADatabaseObjectTheStreamingAssetsDatabaseIsOpened) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() + "/streaming");
    // Set before WriteDeals so that the table lands in the assets folder and none exists in the
    // data folder.
    databasePath_ = assets.path() + "/streaming/level.bytes";
    WriteDeals(4, 3);
    // The old runtime is destroyed before its successor is built, so that two never exist side by
    // side.
    runtime_.reset();
    platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir());
    options.assetsDir = assets.path();
    runtime_ = std::make_unique<platform::Runtime>(options);

    LevelManager& manager = LevelManager::Instance();
    EXPECT_EQ(manager.GetLevel(4, 1002)->Cards, Cards(104, 2));
    // No test code placed this object: the manager made it when it found none, tag and component
    // included.
    platform::GameObject* tagged = platform::CurrentScene().FindWithTag(LevelDatabase::TAG);
    ASSERT_TRUE(tagged);
    EXPECT_TRUE(tagged->GetComponent<LevelDatabase>());
}

TEST_F(LevelManagerTest, WithoutASourceThePlayCountIsTheStoredOne) {
    WriteDeals(2, 50);
    // Three is a count that skips the pool, so a missing "GetEasyIndex" shows that the stored
    // value was used and not a default of 0.
    TorvelGame::PlayerPrefsHelper::SaveInt(TorvelGame::PrefsKey::Player_PlayTime, 3);
    LevelManager& manager = Manager(std::nullopt);
    ASSERT_TRUE(manager.Next(2));
    EXPECT_TRUE(log.Contains("playTime = 3"));
    EXPECT_FALSE(log.Contains("GetEasyIndex"));
}

TEST_F(LevelManagerTest, TheDailyDealIsTheDayOfTheYearWrappedOntoTheTable) {
    WriteDeals(11, 400);
    WriteDeals(1, 10);
    LevelManager& manager = Manager();
    struct Case {
        int difficulty;
        year_month_day date;
        int code;
    };
    // The position is the day of the year modulo the number of deals. December 31 is day 365, or
    // 366 in a leap year, and March 1 of 2024 is 31 + 29 + 1 = 61. On ten deals day 365 wraps to
    // 5, giving code 1005.
    const Case cases[] = {
        {11, 2023y / December / 31d, 1365}, {11, 2024y / December / 31d, 1366}, {11, 2024y / March / 1d, 1061},
        {1, 2023y / January / 1d, 1001},    {1, 2023y / December / 31d, 1005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::optional<Level> level = manager.Daily(c.difficulty, c.date);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Code, c.code);
    }
    EXPECT_TRUE(log.Contains("[Level] Daily: index: 365"));
    EXPECT_TRUE(log.Contains("[Level] Daily: index: 5 , code : 1005 , difficult : 1"));
}

TEST_F(LevelManagerTest, NoUsableDealGivesNoDeal) {
    WriteTable(1, {});
    // One card too many, far too few, and none. The codes are active and can be looked up, so it
    // is the deck check on the fetched row that turns them down.
    WriteTable(2, {{7, Cards(104, 0) + ",5"}, {8, "1,2,3"}, {9, ""}});
    // A full deck, but of 104 cards where this mode takes 48.
    WriteTable(10, {{3, Cards(104, 0)}});
    LevelManager& manager = Manager();
    EXPECT_FALSE(manager.Next(1));
    EXPECT_FALSE(manager.Daily(1, 2024y / May / 5d));
    for (int code : {7, 8, 9}) EXPECT_FALSE(manager.GetLevel(2, code)) << code;
    EXPECT_FALSE(manager.GetLevel(10, 3)) << "a Spider deck in a Zandor table";
    EXPECT_FALSE(manager.Next(11)) << "no such table";
    EXPECT_TRUE(log.Contains("[Level] cannot read the deals: "));
}

TEST_F(LevelManagerTest, AMissingOrForeignDatabaseGivesNoDeal) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        Restart();
        log.Clear();
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the database is opened.
        if (present) std::ofstream(path()) << "not a database, but long enough to be read as one......";
        LevelManager& manager = Manager();
        for (int difficulty : LevelManager::DIFFICULTIES) {
            EXPECT_FALSE(manager.Next(difficulty));
            EXPECT_FALSE(manager.Daily(difficulty, 2024y / May / 5d));
        }
        // Both cases give the caller the same empty result; only the log tells a missing file from
        // one that can't be read.
        EXPECT_TRUE(log.Contains(present ? "[Level] cannot read the deals: " : "[Level] no deal database: "));
    }
}

}  // namespace
