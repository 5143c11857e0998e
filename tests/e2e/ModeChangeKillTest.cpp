// A game of one mode saved, another mode chosen and dealt, then the program killed before it saves again: the
// next start must not bring back the old game's score over an empty table of the new mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/PreferenceStore.h"
#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

TEST(ModeChangeKillTest, ADealInAnotherModeKilledBeforeItsFirstSaveStartsAsAFreshGameOfThatMode) {
    testsupport::TempDir data;
    const std::string folder = data.path() + "/data";
    std::filesystem::create_directories(folder);
    {
        platform::PreferenceStore prefs(folder + "/prefs.sqlite");
        for (const char* key : {"Player_GameSelected", "Setting_GameSelected"}) prefs.SetInt(key, 1);  // six columns
        prefs.Flush();
    }
    {
        HeadlessSpider spider(folder);
        spider.Send("wait 3");
        const json table = spider.Peek("game");
        ASSERT_EQ(table["game"]["kind"], "Zandor");
        spider.Tap(Centre(PileCards(table, 16).back()["rect"]));
        spider.Send("wait 2\nbackground\nforeground\nclick OptionButton\nwait 1\nclick ModeButton\nwait 1");
        const std::vector<json> rows = RectsEndingIn(spider.Dump(), "/UIDifficultyItem");
        ASSERT_EQ(rows.size(), 5u);
        spider.Tap(Centre(rows[2]));  // four suits; the rows go one, two and four suits, then the quick modes
        // N opens the start-game box once the mode's toast and the options screen have gone; its new-game button
        // deals.
        spider.Send("wait 2\nkey Escape\nwait 1\nkey N\nwait 1\nclick NewGameButton\nwait 3");
        const json dealt = spider.Peek("game");
        ASSERT_EQ(dealt["game"]["kind"], "Spider");
        ASSERT_EQ(dealt["game"]["difficulty"], 4);
        spider.Kill();
    }
    HeadlessSpider spider(folder);
    spider.Send("wait 3");
    const json restarted = spider.Peek("game play");
    EXPECT_EQ(restarted["game"]["kind"], "Spider");
    EXPECT_EQ(restarted["game"]["difficulty"], 4);
    EXPECT_EQ(restarted["game"]["fault"], nullptr);
    EXPECT_EQ(restarted["game"]["step"], 0);
    EXPECT_EQ(restarted["play"]["state"], "Started") << "a new deal";
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
