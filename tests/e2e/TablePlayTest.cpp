// A game played through the real program's input: the driver presses, drags, releases and taps by window
// position, and every step is checked against the dumped table. The player has picked the quick one-suit
// mode and has not played yet, so the first game is its built-in 48-card deal, whose columns start with the
// tops 8, 9, 10, J, Q, K from left to right.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/PreferenceStore.h"
#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr int kColumns = 6;
constexpr int kStockPile = 16;  // dealt from first
constexpr int kFaceDownAtStart = 24;
constexpr int kRuns = 8;

// A data folder whose stored mode, played and picked, is the quick one-suit game.
std::string QuickModeDataFolder(const std::string& folder) {
    std::filesystem::create_directories(folder);
    platform::PreferenceStore prefs(folder + "/prefs.sqlite");
    for (const char* key : {"Player_GameSelected", "Setting_GameSelected"}) prefs.SetInt(key, 1);
    prefs.Flush();
    return folder;
}

class TablePlayTest : public ::testing::Test {
protected:
    TablePlayTest() : spider(QuickModeDataFolder(data.path() + "/data")) { spider.Send("wait 3"); }

    static const json& Pile(const json& dump, int id) { return dump["game"]["piles"][id]["cards"]; }
    static std::vector<int> Ranks(const json& dump, int id) {
        std::vector<int> ranks;
        for (const json& card : Pile(dump, id)) ranks.push_back(card["rank"]);
        return ranks;
    }
    static std::vector<int> TopRanks(const json& dump, int id, size_t n) {
        std::vector<int> all = Ranks(dump, id);
        return {all.end() - std::min(n, all.size()), all.end()};
    }
    static int Value(const json& dump, const char* member, const char* name) { return dump[member][name]; }

    testsupport::TempDir data;
    HeadlessSpider spider;
};

TEST_F(TablePlayTest, TapsDragsUndoHintsAndTheClockAsAPlayerSeesThem) {
    json start = spider.Dump();
    EXPECT_EQ(start["play"]["state"], "Started");
    EXPECT_EQ(start["play"]["clock"], false);
    for (int k = 0; k < kColumns; ++k) EXPECT_EQ(Ranks(start, k).back(), 8 + k) << "column " << k;

    // One tap sends the 8 onto the 9 and turns the card it uncovered: one move, 10 points, the clock runs.
    spider.Tap(Centre(Pile(start, 0).back()["rect"]));
    spider.Send("wait 1");
    json tapped = spider.Dump();
    EXPECT_EQ(TopRanks(tapped, 1, 2), (std::vector<int>{9, 8}));
    EXPECT_EQ(Pile(tapped, 0).back()["up"], true);
    EXPECT_EQ(Value(tapped, "game", "step"), 1);
    EXPECT_EQ(Value(tapped, "game", "score"), 10);
    EXPECT_EQ(tapped["play"]["state"], "Playing");
    EXPECT_EQ(tapped["play"]["clock"], true);

    // Dragging the 9-8 by its 9 onto the 10 moves the run and turns the next card of its column.
    const json& nine = Pile(tapped, 1)[Pile(tapped, 1).size() - 2]["rect"];
    const Point grip = Grip(nine);
    const Point ten = Centre(Pile(tapped, 2).back()["rect"]);
    spider.Drag(grip, {grip.x + ten.x - Centre(nine).x, grip.y + ten.y - Centre(nine).y});
    spider.Send("wait 1");
    json dragged = spider.Dump();
    EXPECT_EQ(TopRanks(dragged, 2, 3), (std::vector<int>{10, 9, 8}));
    EXPECT_EQ(Pile(dragged, 1).back()["up"], true);
    EXPECT_EQ(Value(dragged, "game", "step"), 2);
    EXPECT_EQ(Value(dragged, "game", "score"), 20);

    // Undo puts the run back and the turned card face down: it counts as a move and costs the turn and 5.
    spider.Send("key ctrl+Z");
    spider.Send("wait 1");
    json undone = spider.Dump();
    EXPECT_EQ(Ranks(undone, 1), Ranks(tapped, 1));
    EXPECT_EQ(Ranks(undone, 2), Ranks(tapped, 2));
    EXPECT_EQ(Pile(undone, 1)[Pile(undone, 1).size() - 3]["up"], false);
    EXPECT_EQ(Value(undone, "game", "step"), 3);
    EXPECT_EQ(Value(undone, "game", "score"), 20 - 10 - 5);

    // Dropped over no column that takes it, the run flies back and nothing is counted.
    spider.Drag(grip, {360, 1200});
    spider.Send("wait 1");
    json returned = spider.Dump();
    EXPECT_EQ(Pile(returned, 1), Pile(undone, 1));
    EXPECT_EQ(Value(returned, "game", "step"), 3);

    // The player's hint shows for about a second and moves nothing.
    spider.Send("key H");
    EXPECT_EQ(spider.Dump()["play"]["hint"], true);
    spider.Send("wait 1.1");
    json hinted = spider.Dump();
    EXPECT_EQ(hinted["play"]["hint"], false);
    EXPECT_EQ(hinted["game"]["piles"], returned["game"]["piles"]);

    // The idle hint comes on the 900th frame after the last release and glows for 3 s.
    spider.Tap({360, 1200});  // the release, then one frame
    spider.Send("wait 14.9");
    spider.Send("frames 4");
    EXPECT_EQ(spider.Dump()["play"]["autoHint"], false);
    spider.Send("frames 1");
    EXPECT_EQ(spider.Dump()["play"]["autoHint"], true);
    spider.Send("wait 3");
    EXPECT_EQ(spider.Dump()["play"]["autoHint"], false);

    // Ten seconds of game time are ten seconds on the clock.
    const int before = Value(spider.Dump(), "game", "time");
    spider.Send("wait 10");
    EXPECT_EQ(Value(spider.Dump(), "game", "time"), before + 10);

    // A stock tap deals one card face up onto every column and counts one move.
    json beforeDeal = spider.Dump();
    spider.Tap(Centre(beforeDeal["game"]["piles"][kStockPile]["rect"]));
    spider.Send("wait 2");
    json dealt = spider.Dump();
    EXPECT_TRUE(Pile(dealt, kStockPile).empty());
    for (int k = 0; k < kColumns; ++k) {
        EXPECT_EQ(Pile(dealt, k).size(), Pile(beforeDeal, k).size() + 1) << "column " << k;
        EXPECT_EQ(Pile(dealt, k).back()["up"], true) << "column " << k;
    }
    EXPECT_EQ(Value(dealt, "game", "step"), 4);
}

// The lowest card of the movable run on a column, when it is face up: {column, index}.
std::optional<std::pair<int, size_t>> RunStart(const json& dump, int column) {
    const json& cards = dump["game"]["piles"][column]["cards"];
    if (cards.empty() || !cards.back()["up"]) return std::nullopt;
    size_t i = cards.size() - 1;
    while (i > 0 && cards[i - 1]["up"] && cards[i - 1]["rank"].get<int>() == cards[i]["rank"].get<int>() + 1) --i;
    return std::make_pair(column, i);
}

// What a plain player would touch next: a run that fits on another column's top card, else the stock,
// else a run that does not fill its column (a tap sends it into an empty column); none when stuck.
std::optional<Point> NextTouch(const json& dump) {
    const json& piles = dump["game"]["piles"];
    for (int c = 0; c < kColumns; ++c) {
        auto run = RunStart(dump, c);
        if (!run) continue;
        const int rank = piles[c]["cards"][run->second]["rank"];
        for (int d = 0; d < kColumns; ++d) {
            const json& target = piles[d]["cards"];
            if (d != c && !target.empty() && target.back()["up"] && target.back()["rank"] == rank + 1)
                return Grip(piles[c]["cards"][run->second]["rect"]);
        }
    }
    for (int s = kStockPile; s > kStockPile - 3; --s)
        if (!piles[s]["cards"].empty()) return Centre(piles[s]["rect"]);
    for (int c = 0; c < kColumns; ++c)
        if (auto run = RunStart(dump, c); run && run->second > 0) return Grip(piles[c]["cards"][run->second]["rect"]);
    return std::nullopt;
}

TEST_F(TablePlayTest, TheGuidedDealIsWonByTapsAndTheWinStopsTheClockAndCounts) {
    json state = spider.Dump();
    for (int touch = 0; touch < 100 && state["play"]["state"] != "Complete"; ++touch) {
        auto next = NextTouch(state);
        ASSERT_TRUE(next) << "stuck after " << touch << " touches";
        spider.Tap(*next);
        spider.Send("wait 2");
        state = spider.Dump();
    }
    ASSERT_EQ(state["play"]["state"], "Complete");
    const int steps = Value(state, "game", "step");
    // Every face-down card turned (10 each), every run collected (60 each), and the bonus of 100 less moves.
    EXPECT_EQ(Value(state, "game", "score"), 10 * kFaceDownAtStart + 60 * kRuns + (100 - steps));
    EXPECT_EQ(state["play"]["clock"], false);
    EXPECT_EQ(Value(state, "play", "wins"), 1);
    EXPECT_EQ(Value(state, "play", "bestScore"), Value(state, "game", "score"));
    for (const json& pile : state["game"]["piles"])
        for (const json& card : pile["cards"]) EXPECT_EQ(card["shown"], false) << "a won table hides its cards";

    const int time = Value(state, "game", "time");
    spider.Send("wait 5");
    json settled = spider.Dump();
    EXPECT_EQ(Value(settled, "game", "time"), time) << "the clock stays stopped after the win";
    EXPECT_EQ(settled["dialogs"], json::array({"UIGameComplete"}));
    // A first win is also the best score and today's best.
    const std::string score = std::to_string(Value(state, "game", "score"));
    EXPECT_EQ(settled["complete"]["score"], score);
    EXPECT_EQ(settled["complete"]["moves"], std::to_string(steps));
    EXPECT_EQ(settled["complete"]["record"], score);
    EXPECT_EQ(settled["complete"]["today"], score);
    EXPECT_EQ(settled["complete"]["buttons"], json::array({"NewGameButton"}));

    // The game-complete screen's button closes it and deals the next game.
    spider.Send("click NewGameButton");
    spider.Send("wait 3");
    json next = spider.Dump();
    EXPECT_EQ(next["dialogs"], json::array());
    EXPECT_EQ(next["play"]["state"], "Started");
    EXPECT_EQ(Value(next, "game", "step"), 0);
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
