// The keyboard shortcuts in the real program: Ctrl+Z, H and N stand for the menu bar's undo, hint and start
// buttons, so they act only when those buttons could be clicked, never behind what covers the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr const char* kStartBox = "GameCanvas/UIRoot/UIStartGameBox";
constexpr size_t kFirstStockPile = 18;  // after the ten columns and eight foundations
constexpr const char* kEveryShortcut = "key ctrl+Z\nkey H\nkey N\nwait 0.5";

// What a shortcut could change: the moves counted (an undo counts one), the deal, the hint shown and what is open.
json Effects(HeadlessSpider& spider) {
    const json dump = spider.Dump();
    return {{"step", dump["game"]["step"]},
            {"levelCode", dump["game"]["levelCode"]},
            {"hint", dump["play"]["hint"]},
            {"dialogs", dump["dialogs"]},
            {"startBox", FindObject(dump, kStartBox) != nullptr}};
}

// The top card of the stock pile that deals next.
Point NextStockPile(const json& table) {
    const json& piles = table["game"]["piles"];
    for (size_t pile = piles.size(); pile-- > kFirstStockPile;)
        if (!piles[pile]["cards"].empty()) return Centre(piles[pile]["cards"].back()["rect"]);
    throw std::runtime_error("the stock is empty");
}

TEST(KeyboardShortcutsTest, ActOnlyWhenNothingCoversTheTable) {
    testsupport::TempDir data;
    HeadlessSpider spider(data.path() + "/data");
    spider.Send("wait 8");
    // One move, so that there is something to undo.
    const json start = spider.Peek("game play");
    const json table = PlayStep(spider, start, SolutionOf(start).at(0));
    ASSERT_EQ(table["game"]["step"], 1);

    struct Cover {
        const char* name;
        std::string open;
    };
    for (const Cover& cover : {Cover{"statistics", "click StartButton\nwait 1\nclick StatisticsButton\nwait 1"},
                               Cover{"start-game box", "click StartButton\nwait 1"},
                               Cover{"options", "click OptionButton\nwait 1"}, Cover{"themes", "click ThemeButton\nwait 1"}}) {
        SCOPED_TRACE(cover.name);
        spider.Send(cover.open);
        const json covered = Effects(spider);
        spider.Send(kEveryShortcut);
        EXPECT_EQ(Effects(spider), covered);
        spider.Send("key Escape\nwait 1");
    }

    // A toast: picking another mode in the options screen's mode picker shows one.
    spider.Send("click OptionButton\nwait 1\nclick ModeButton\nwait 1");
    const std::vector<json> rows = RectsEndingIn(spider.Dump(), "/UIDifficultyItem");
    ASSERT_EQ(rows.size(), 5u);
    spider.Tap(Centre(rows[1]));
    spider.Send("wait 0.2");
    const json toasted = Effects(spider);
    ASSERT_EQ(toasted["dialogs"], json::array({"UIOption", "UIToast"}));
    spider.Send(kEveryShortcut);
    EXPECT_EQ(Effects(spider), toasted) << "behind the toast";
    spider.Send("wait 2\nkey Escape\nwait 1");

    // While the stock deals its row the table plays by itself: only the deal counts.
    const json beforeDeal = Effects(spider);
    spider.Tap(NextStockPile(spider.Peek("game")));
    spider.Send(kEveryShortcut);
    spider.Send("wait 1.5");
    json dealt = Effects(spider);
    EXPECT_EQ(dealt["step"], beforeDeal["step"].get<int>() + 1);
    EXPECT_EQ(dealt["startBox"], false);
    EXPECT_EQ(dealt["hint"], false);

    // With nothing over the table each acts: N opens the start-game box, as the start button does.
    spider.Send("key ctrl+Z\nwait 1");
    EXPECT_EQ(Effects(spider)["step"], dealt["step"].get<int>() + 1) << "the deal is taken back";
    spider.Send("key H\nwait 0.2");
    EXPECT_EQ(Effects(spider)["hint"], true);
    spider.Send("key N\nwait 1");
    const json opened = Effects(spider);
    EXPECT_EQ(opened["startBox"], true);
    EXPECT_EQ(opened["levelCode"], dealt["levelCode"]) << "no new deal without the box's button";
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

// The text of the watch strip's control, or null when the strip is not shown.
json StripLabel(const json& dump, const std::string& button) {
    const json* label = FindObject(dump, "GameCanvas/UIRoot/UIWatchControls/Bar/" + button + "/Text");
    return label ? (*label)["text"] : json();
}

// The strip's control that the keys' focus frame stands around, or "" when the frame shows nowhere there.
std::string FramedStripControl(const json& dump) {
    const std::string bar = "GameCanvas/UIRoot/UIWatchControls/Bar/";
    const json* frame = FindObject(dump, bar + "KeyboardFocus");
    if (!frame) return "";
    const Point frameCentre = Centre((*frame)["rect"]);
    for (const char* button : {"PauseButton", "FasterButton", "StopButton"}) {
        const Point centre = Centre((*FindObject(dump, bar + button))["rect"]);
        if (std::abs(centre.x - frameCentre.x) < 2 && std::abs(centre.y - frameCentre.y) < 2) return button;
    }
    return "";
}

// A watched solution is worked by keys as a box is, Escape stops it, and the player's clock stands still over it.
TEST(KeyboardShortcutsTest, TheWatchStripIsWorkedByKeysAndTheClockStandsStill) {
    testsupport::TempDir data;
    HeadlessSpider spider(DataFolderInMode(data.path() + "/data", 2));
    // The first deal is the built-in one; the next comes from the catalogue, whose solution can be watched.
    spider.Send("wait 4\nclick StartButton\nwait 0.5\nclick NewGameButton\nwait 4");
    const json start = spider.Peek("game play");
    PlayStep(spider, start, RecordedSolution(1, start["game"]["levelCode"]).at(0));
    spider.Send("wait 3");
    ASSERT_GT(spider.Peek("game")["game"]["time"], 0) << "the player's clock runs";

    spider.Send("click StartButton\nwait 0.5\nclick WatchSolutionButton\nwait 0.5\nclick OkButton\nwait 4");
    json dump = spider.Dump();
    ASSERT_FALSE(StripLabel(dump, "PauseButton").is_null()) << "the watch is on";
    const int stepsBefore = dump["game"]["step"];
    const json pauseLabel = StripLabel(dump, "PauseButton");
    EXPECT_EQ(FramedStripControl(dump), "");
    // The first key shows the frame on the first control; Enter presses it.
    spider.Send("key Tab\nkey Return\nwait 3");
    dump = spider.Dump();
    EXPECT_EQ(FramedStripControl(dump), "PauseButton");
    EXPECT_NE(StripLabel(dump, "PauseButton"), pauseLabel) << "it offers to resume";
    const int pausedAt = dump["game"]["step"];
    spider.Send("wait 3");
    EXPECT_EQ(spider.Peek("game")["game"]["step"], pausedAt) << "paused";
    spider.Send("key Right\nkey Return\nkey Space\nkey Left\nkey Return\nwait 3");
    dump = spider.Dump();
    EXPECT_EQ(FramedStripControl(dump), "PauseButton");
    EXPECT_TRUE(StripLabel(dump, "FasterButton").get<std::string>().ends_with("×4")) << StripLabel(dump, "FasterButton");
    EXPECT_GT(dump["game"]["step"], pausedAt) << "resumed";
    EXPECT_GT(dump["game"]["step"], stepsBefore);
    EXPECT_EQ(dump["game"]["time"], 0);
    // Arrows past the strip's end go round; the Stop button ends the watch.
    spider.Send("key Left\nkey Return\nwait 1");
    dump = spider.Dump();
    EXPECT_TRUE(StripLabel(dump, "PauseButton").is_null()) << "stopped";
    EXPECT_EQ(dump["game"]["time"], 0);
    EXPECT_EQ(dump["game"]["fault"], nullptr);

    // Watched again, Escape stops it: no box is open over the strip.
    spider.Send("click StartButton\nwait 0.5\nclick WatchSolutionButton\nwait 3");
    ASSERT_FALSE(StripLabel(spider.Dump(), "StopButton").is_null());
    spider.Send("key Escape\nwait 1");
    dump = spider.Dump();
    EXPECT_TRUE(StripLabel(dump, "StopButton").is_null());
    EXPECT_EQ(dump["game"]["time"], 0);
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
