// The daily challenge through the real program on a fixed today: the calendar reached from the Game button, its
// two months, and a chosen day won by hand with the solution its level file records.
#include <gtest/gtest.h>

#include <string>

#include "platform/PreferenceStore.h"
#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr const char* kMonthKey = "Player_Daily_Month_2025_1";

// The days of January 2025 solved before the run, at 700 points each: the second to the ninth, so that the next
// is the month's ninth solved day (a crown) and the one after it the tenth (the first medal).
std::string EightDaysSolved() {
    std::string month = "[";
    for (int day = 1; day <= 31; ++day)
        month += std::string(day > 1 ? "," : "") + (day >= 2 && day <= 9 ? "700" : "0");
    return month + "]";
}

// Plays the chosen day from the calendar by its level file's solution and opens the calendar again from the
// game-complete screen: the day's score.
int WinDay(HeadlessSpider& spider, int day) {
    spider.Tap(Centre(DayCell(spider.Peek("daily")["daily"], day)["rect"]));
    EXPECT_EQ(spider.Peek("daily")["daily"]["selected"], "2025-1-" + std::to_string(day));
    spider.Send("click PlayButton\nwait 1.5");
    json state = spider.Peek("game play dialogs");
    EXPECT_EQ(state["game"]["type"], "Daily");
    EXPECT_EQ(state["dialogs"], json::array()) << "play closes the calendar";
    const std::vector<SolutionStep> steps =
        RecordedSolution(state["game"]["difficulty"].get<int>(), state["game"]["levelCode"].get<int>());
    for (const SolutionStep& step : steps) state = PlayStep(spider, state, step);
    EXPECT_EQ(state["play"]["state"], "Complete");
    spider.Send("wait 3\nclick DailyCompleteButton\nwait 0.6");
    return state["game"]["score"];
}

TEST(DailyChallengeTest, TwoDaysWonByHandEarnACrownThenTheMonthsFirstMedalAndAreStored) {
    testsupport::TempDir data;
    const std::string folder =
        DataFolderWith(data.path() + "/data", {{"Player_IsFirstPlay", 0}, {"Player_Daily_TotoalCrown", 8}},
                       {{kMonthKey, EightDaysSolved()}});
    // A small surface: nothing here is looked at, and drawing fewer pixels makes every frame cheaper.
    HeadlessSpider spider(folder, {"--today", "2025-01-20", "--size", "360x640"});
    spider.Send("wait 3.5\nclick StartButton\nwait 1\nclick DailyButton\nwait 1");
    json calendar = spider.Peek("daily")["daily"];
    ASSERT_EQ(calendar["open"], true);
    EXPECT_EQ(calendar["title"], "January");
    EXPECT_EQ(calendar["selected"], "2025-1-20") << "today, unsolved";
    EXPECT_EQ(calendar["total"], "Crowns: 8");
    EXPECT_FLOAT_EQ(calendar["medalBar"].get<float>(), 8.0f / 31);
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(DayCell(calendar, day)["playable"], day <= 20) << day;
        EXPECT_EQ(DayCell(calendar, day)["crown"], day >= 2 && day <= 9) << day;
    }

    spider.Tap(Centre(DayCell(calendar, 25)["rect"]));
    EXPECT_EQ(spider.Peek("daily")["daily"]["selected"], "2025-1-20") << "a day after today cannot be chosen";

    spider.Send("click PreMonthButton\nwait 0.2");
    json december = spider.Peek("daily")["daily"];
    EXPECT_EQ(december["title"], "December");
    EXPECT_EQ(december["year"], 2024);
    EXPECT_EQ(december["month"], 12);
    EXPECT_EQ(december["selected"], "2024-12-31");
    EXPECT_EQ(DayCell(december, 31)["playable"], true);
    spider.Send("click NextMonthButton\nwait 0.2");
    calendar = spider.Peek("daily")["daily"];
    ASSERT_EQ(calendar["month"], 1);

    const int ninthScore = WinDay(spider, 11);
    calendar = spider.Peek("daily")["daily"];
    ASSERT_EQ(calendar["open"], true);
    EXPECT_EQ(calendar["crownBadge"], true) << "a day solved, short of a medal";
    EXPECT_EQ(calendar["medalBadge"], -1);
    spider.Send("wait 4");
    calendar = spider.Peek("daily")["daily"];
    EXPECT_EQ(calendar["crownBadge"], false);
    EXPECT_EQ(DayCell(calendar, 11)["crown"], true);
    EXPECT_EQ(calendar["total"], "Crowns: 9");

    const int tenthScore = WinDay(spider, 12);
    calendar = spider.Peek("daily")["daily"];
    ASSERT_EQ(calendar["open"], true);
    EXPECT_EQ(calendar["medalBadge"], 0) << "the month's tenth solved day";
    EXPECT_EQ(calendar["crownBadge"], false);
    EXPECT_EQ(DayCell(calendar, 12)["crown"], false) << "the day waits for the badge";
    spider.Send("wait 4");
    calendar = spider.Peek("daily")["daily"];
    EXPECT_EQ(calendar["medalBadge"], -1);
    EXPECT_EQ(DayCell(calendar, 12)["crown"], true);
    EXPECT_EQ(calendar["total"], "Crowns: 10");
    EXPECT_FLOAT_EQ(calendar["medalBar"].get<float>(), 10.0f / 31);
    ASSERT_EQ(spider.Quit().exitCode, 0);

    json expected = json::parse(EightDaysSolved());
    expected[10] = ninthScore;
    expected[11] = tenthScore;
    const platform::PreferenceStore store(folder + "/prefs.sqlite");
    EXPECT_EQ(json::parse(store.GetString(kMonthKey)), expected);
    EXPECT_EQ(store.GetInt("Player_Daily_TotoalCrown"), 10);
}

}  // namespace
