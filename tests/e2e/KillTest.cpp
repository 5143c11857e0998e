// The program killed (SIGKILL) at random moments while it starts, plays, saves and finishes games, and started
// again on the same data folder each time: the store must open whole, the game come back exactly as it was last
// saved (or as a clean new deal when no game was saved), and no count of the player's go down. The suite runs a
// few rounds; `make kill-test` runs a thousand (SPIDER_KILL_ROUNDS).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr int kColumns = 10;
constexpr int kPlaying = 2;  // "GameData_State" of a game under way

// What the data folder's store holds, read as another program would read it.
struct StoreFile {
    std::string integrity;                   // PRAGMA integrity_check's first line
    bool hasTable = false;                   // a kill before the first start made its table leaves none
    std::map<std::string, std::string> values;  // every value as text

    const std::string* Find(const std::string& key) const {
        auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }
    int Int(const std::string& key) const {
        const std::string* value = Find(key);
        return value ? std::atoi(value->c_str()) : 0;
    }
};

std::optional<StoreFile> ReadStore(const std::string& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    sqlite3* db = nullptr;
    StoreFile store;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        store.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return store;
    }
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            store.integrity = sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* statement, int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return std::string(value ? reinterpret_cast<const char*>(value) : "");
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        if (store.integrity.empty()) store.integrity = text(row, 0);
    });
    each("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
         [&](sqlite3_stmt*) { store.hasTable = true; });
    if (store.hasTable)
        each("SELECT key, value FROM prefs", [&](sqlite3_stmt* row) { store.values[text(row, 0)] = text(row, 1); });
    sqlite3_close(db);
    return store;
}

// The counts that only ever grow: games, wins and points of every difficulty, and the player's totals.
std::map<std::string, int64_t> Counts(const StoreFile& store) {
    std::map<std::string, int64_t> counts;
    for (const char* key : {"Wining_Code", "Player_Daily_TotoalCrown"})
        if (store.Find(key)) counts[key] = store.Int(key);
    if (const std::string* statistics = store.Find("Player_Statistics")) {
        const json records = json::parse(*statistics, nullptr, false);
        EXPECT_TRUE(records.is_object()) << "statistics stored as " << *statistics;
        if (records.is_object())
            for (const auto& [difficulty, record] : records.items())
                for (const char* member : {"gamePlayed", "gameWin", "bestScore", "totalScore"})
                    counts[difficulty + "." + member] = record.value(member, int64_t{0});
    }
    return counts;
}

std::vector<int> Ids(const json& cards) {
    std::vector<int> ids;
    for (const json& card : cards) ids.push_back(card["id"]);
    return ids;
}

// The table is the saved game's, in whatever state it was saved: every pile holds the saved cards, each turned as
// saved, with its score and moves.
void ExpectSavedGame(const json& state, const StoreFile& store) {
    const json piles = json::parse(*store.Find("GameData_Stacks"));
    const json faces = json::parse(*store.Find("GameData_CardState"));
    ASSERT_EQ(state["game"]["piles"].size(), piles.size());
    for (size_t pile = 0; pile < piles.size(); ++pile) {
        const json& cards = PileCards(state, static_cast<int>(pile));
        EXPECT_EQ(Ids(cards), piles[pile].get<std::vector<int>>()) << "pile " << pile;
        for (const json& card : cards)
            EXPECT_EQ(card["up"].get<bool>(), faces.at(card["id"].get<int>()) == 1) << "card " << card["id"];
    }
    EXPECT_EQ(state["game"]["step"], store.Int("GameData_Step"));
    EXPECT_EQ(state["game"]["score"], store.Int("GameData_Score"));
    // A game under way goes on; one that had ended is shown as it ended, not begun again.
    if (store.Int("GameData_State") == kPlaying) {
        EXPECT_EQ(state["play"]["state"], "Playing");
    }
}

// A clean new deal: no move made, no card collected, only each column's top card face up.
void ExpectNewDeal(const json& state) {
    EXPECT_EQ(state["game"]["step"], 0);
    EXPECT_EQ(state["game"]["score"], 0);
    for (const json& pile : state["game"]["piles"]) {
        const int id = pile["id"];
        for (const json& card : pile["cards"]) {
            const bool top = &card == &pile["cards"].back();
            EXPECT_EQ(card["up"].get<bool>(), id < kColumns && top) << "pile " << id << " card " << card["id"];
        }
    }
}

bool HoldsASavedGame(const StoreFile& store) {
    return store.Find("GameData_Stacks") && store.Find("GameData_CardState");
}

class KillTest : public ::testing::Test {
protected:
    static int Rounds() {
        const char* rounds = std::getenv("SPIDER_KILL_ROUNDS");
        return rounds ? std::atoi(rounds) : 2;
    }

    // Plays a while from the restored table: the solver's moves, the app sent away and back (which saves), undos,
    // new deals, and now and then the rest of the solution to a win.
    json PlayAWhile(HeadlessSpider& spider, json state) {
        std::vector<SolutionStep> steps = SolutionOf(state);
        size_t next = 0;
        const int actions = std::uniform_int_distribution(0, 14)(random_);
        const bool finish = std::bernoulli_distribution(0.25)(random_);
        for (int action = 0; action < actions || (finish && next < steps.size()); ++action) {
            const int pick = std::uniform_int_distribution(0, 99)(random_);
            if (next < steps.size() && (pick < 75 || action >= actions)) {
                state = PlayStep(spider, state, steps[next++]);
                continue;
            }
            if (pick < 85) {
                spider.Send("background\nforeground");
            } else if (pick < 93) {
                spider.Send("key ctrl+Z\nwait 0.5");
            } else {
                spider.Send("key N\nwait 1\nclick NewGameButton\nwait 3");
            }
            state = spider.Peek("game play");
            steps = SolutionOf(state);
            next = 0;
        }
        if (finish) spider.Send("wait 3");
        return state;
    }

    // The next move and a save sent at once, and the program killed a moment later, in the middle of them.
    void KillInTheMiddle(HeadlessSpider& spider, const json& state) {
        const std::vector<SolutionStep> steps = SolutionOf(state);
        if (!steps.empty()) SendStep(spider, state, steps.front());
        spider.Send("wait 0.2\nbackground\nforeground\nwait 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 400)(random_)));
        spider.Kill();
    }

    testsupport::TempDir data_;
    std::mt19937 random_{20261226};
};

TEST_F(KillTest, AfterEveryKillTheStoreOpensWholeWithTheLastSavedGameAndNoCountGoesDown) {
    const std::string folder = data_.path() + "/data", file = folder + "/prefs.sqlite";
    std::map<std::string, int64_t> counts;
    const int rounds = Rounds();
    // What the rounds came to, for the long run's report.
    int restored = 0, dealt = 0, killedStarting = 0, won = 0;
    bool tableMade = false;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round + 1 << " of " << rounds);
        const std::optional<StoreFile> store = ReadStore(file);
        if (store) {
            ASSERT_EQ(store->integrity, "ok");
            ASSERT_TRUE(store->hasTable || !tableMade) << "the store lost its table";
            tableMade = store->hasTable;
            for (const auto& [count, value] : Counts(*store)) {
                ASSERT_GE(value, counts[count]) << count << " went down";
                counts[count] = value;
            }
        }
        HeadlessSpider spider(folder);
        // Now and then the kill comes while the program starts and restores.
        if (std::bernoulli_distribution(0.15)(random_)) {
            spider.Send("wait 3");
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 1500)(random_)));
            spider.Kill();
            ++killedStarting;
            continue;
        }
        spider.Send("wait 3");
        const json state = spider.Peek("game play");
        ASSERT_EQ(state["game"]["fault"], nullptr);
        if (store && HoldsASavedGame(*store)) {
            ExpectSavedGame(state, *store);
            ++restored;
        } else {
            ExpectNewDeal(state);
            ++dealt;
        }
        if (HasFailure()) return;
        const json played = PlayAWhile(spider, state);
        won += played["play"]["state"] == "Complete";
        if (round + 1 == rounds) {
            EXPECT_EQ(spider.Quit().exitCode, 0);
            break;
        }
        KillInTheMiddle(spider, played);
    }
    std::cout << rounds << " rounds: " << restored << " saved games restored, " << dealt << " new deals, "
              << killedStarting << " kills while starting, " << won << " games won\n";
}

}  // namespace
