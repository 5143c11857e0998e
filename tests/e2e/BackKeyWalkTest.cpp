// The back key (Escape) walked through every kind of dialog in the real program: each press closes the dialog
// shown last, a dialog that closed itself is passed over, the start-game box comes after the listed dialogs,
// and with nothing open the game is saved and the app steps aside without ending.
#include <gtest/gtest.h>

#include <string>

#include "platform/PreferenceStore.h"
#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr const char* kStartBox = "GameCanvas/UIRoot/UIStartGameBox";

// What is open: the listed dialogs, oldest first, and whether the start-game box shows.
std::pair<json, bool> Open(HeadlessSpider& spider) {
    const json dump = spider.Dump();
    return {dump["dialogs"], FindObject(dump, kStartBox) != nullptr};
}

TEST(BackKeyWalkTest, EachEscapeClosesTheLatestDialogThenTheStartBoxThenSavesAndStepsAside) {
    testsupport::TempDir data;
    HeadlessSpider spider(data.path() + "/data");
    spider.Send("wait 3");
    // One move, so that a save has a game under way to write.
    const json dealt = spider.Peek("game play");
    const json table = PlayStep(spider, dealt, SolutionOf(dealt).at(0));
    ASSERT_EQ(table["play"]["state"], "Playing");
    auto press = [&](const std::string& command) { spider.Send(command + "\nwait 1"); };
    const auto back = [&] { press("key Escape"); };

    // The reset's confirmation over the statistics: back closes the confirmation first.
    press("click StartButton");
    press("click StatisticsButton");
    press("click ResetButton");
    ASSERT_EQ(Open(spider), std::pair(json::array({"UIStatistics", "UIMessageBoxYN"}), false));
    back();
    EXPECT_EQ(Open(spider), std::pair(json::array({"UIStatistics"}), false));
    back();
    EXPECT_EQ(Open(spider), std::pair(json::array(), false));

    // Picking another mode in the options screen's picker closes the picker and shows a toast over the options
    // screen: back closes the toast before its time is up, then the options screen.
    press("click OptionButton");
    press("click ModeButton");
    ASSERT_EQ(Open(spider).first, json::array({"UIOption", "UIModelSelect"}));
    const std::vector<json> rows = RectsEndingIn(spider.Dump(), "/UIDifficultyItem");
    ASSERT_EQ(rows.size(), 5u);
    spider.Tap(Centre(rows[1]));  // two suits; the rows go one, two and four suits, then the quick modes
    spider.Send("wait 0.5");
    ASSERT_EQ(Open(spider).first, json::array({"UIOption", "UIToast"}));
    back();
    EXPECT_EQ(Open(spider), std::pair(json::array({"UIOption"}), false));
    back();
    EXPECT_EQ(Open(spider), std::pair(json::array(), false));

    // Only dialogs that closed themselves are listed now, so back falls through to the start-game box.
    press("click StartButton");
    ASSERT_EQ(Open(spider), std::pair(json::array(), true));
    back();
    EXPECT_EQ(Open(spider), std::pair(json::array(), false));

    // With nothing open, back saves the game under way and the program carries on.
    back();
    EXPECT_EQ(spider.Peek("play")["play"]["state"], "Playing") << "the program still answers";
    spider.Kill();
    platform::PreferenceStore saved(data.path() + "/data/prefs.sqlite");
    EXPECT_EQ(saved.GetInt("GameData_State"), 2) << "Playing";
    EXPECT_EQ(saved.GetInt("GameData_Step"), 1);
    EXPECT_NE(saved.GetString("GameData_Stacks"), "");
}

}  // namespace
