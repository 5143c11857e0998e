// Not a check but a way to look at the game: `make screenshots` runs this tour with SPIDER_SCREENSHOTS naming
// the folder that receives a picture of every screen in both window shapes. Each screen is confirmed open
// before its picture is taken, so a picture never shows something else by mistake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

struct Shape {
    const char* name;
    const char* size;
};

// The dialogs listed as open, and whether the start-game box shows.
std::pair<json, bool> Open(const json& dump) {
    return {dump["dialogs"], FindObject(dump, "GameCanvas/UIRoot/UIStartGameBox") != nullptr};
}

TEST(ScreenshotTour, EveryScreenInBothWindowShapes) {
    const char* folder = std::getenv("SPIDER_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "SPIDER_SCREENSHOTS names no folder for the pictures";
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        SCOPED_TRACE(shape.name);
        testsupport::TempDir data;
        HeadlessSpider spider(data.path() + "/data", {"--size", shape.size});
        auto shot = [&](const std::string& screen) {
            spider.Send(std::string("shot ") + folder + "/" + shape.name + "-" + screen + ".png");
        };
        auto press = [&](const std::string& command) { spider.Send(command + "\nwait 1"); };

        spider.Send("wait 0.5");
        ASSERT_NE(FindObject(spider.Dump(), "GameCanvas/UILoadingScene"), nullptr);
        shot("01-loading");

        spider.Send("wait 3");
        json dump = spider.Dump();
        ASSERT_EQ(dump["play"]["state"], "Started");
        shot("02-table-and-menu-bar");
        const json& table = dump["game"]["piles"][0]["rect"];
        const Point emptyTable = {Centre(table).x, Centre(table).y + 400};
        spider.Tap(emptyTable);
        spider.Send("wait 1");
        shot("03-menu-bar-folded");
        spider.Tap(emptyTable);
        spider.Send("wait 1");

        press("click StartButton");
        ASSERT_EQ(Open(spider.Dump()), std::pair(json::array(), true));
        shot("04-start-game-box");
        press("click StatisticsButton");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIStatistics"}));
        shot("05-statistics");
        press("click ResetButton");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIStatistics", "UIMessageBoxYN"}));
        shot("06-message-box");
        press("key Escape");
        press("key Escape");

        press("click MenuGameSelected");
        dump = spider.Dump();
        ASSERT_EQ(Open(dump).first, json::array({"UIModelSelect"}));
        shot("07-mode-picker");
        spider.Tap(Centre(RectsEndingIn(dump, "/UIDifficultyItem").at(1)));  // another mode than the one stored
        spider.Send("wait 0.4");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIToast"}));
        shot("08-toast");
        spider.Send("wait 2");

        json state = spider.Peek("game play");
        for (const SolutionStep& step : FirstDealSolution()) state = PlayStep(spider, state, step);
        ASSERT_EQ(state["play"]["state"], "Complete");
        spider.Send("wait 3");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIGameComplete"}));
        shot("09-game-complete");
        EXPECT_EQ(spider.Quit().exitCode, 0);
    }
}

}  // namespace
