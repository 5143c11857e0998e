/*
 * Tests the record of daily results, one stored list of 31 scores per month plus a running count
 * of crowns. DataDaily loads a month when it is first asked about, answers from its scores and
 * writes the list back when a day is solved. The tests compare its answers with the raw stored
 * text, and restart the runtime or open the file a second time to see what has reached the disk.
 */
#include <gtest/gtest.h>

#include "platform/PreferenceStore.h"
#include "player/DataDaily.h"
#include "player/PlayerManager.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;

namespace {

class DailyRecordTest : public testsupport::RuntimeTest {
protected:
    // Runs in the constructor body because the base class, which brings the runtime and its store,
    // is complete by then.
    DailyRecordTest() { daily.Load(); }

    // The stored text of a month, by its year and month written without leading zeros.
    static std::string Stored(int year, int month) {
        const std::string key = DataDaily::DailyMonthKey(year, month);
        // "absent" keeps a key that was never written apart from one that holds an empty text.
        return PlayerPrefsHelper::HasKey(key) ? PlayerPrefsHelper::GetString(key) : "absent";
    }

    DataDaily daily;
};

constexpr const char* kZeros = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";

TEST_F(DailyRecordTest, LookingAtAnUntouchedMonthStoresThirtyOneZerosDurably) {
    EXPECT_EQ(Stored(2024, 2), "absent");
    // The question itself writes the month. No Save call comes before the restart, so the zeros
    // must have been flushed by the lookup.
    EXPECT_FALSE(daily.Solved(2024, 2, 1));
    EXPECT_EQ(Stored(2024, 2), kZeros);
    Restart();
    EXPECT_EQ(Stored(2024, 2), kZeros);
}

TEST_F(DailyRecordTest, TheLastDayOfALongMonthIsTheLastElementAndAShortMonthNeverFillsIt) {
    // A day is stored at index day - 1: January 31 goes to index 30, the last one, and April 30 to
    // index 29, which leaves index 30 at 0.
    daily.SetTodayScore(2024, 1, 31, 1200);
    daily.SetTodayScore(2024, 4, 30, 900);
    EXPECT_EQ(Stored(2024, 1), "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1200]");
    EXPECT_EQ(Stored(2024, 4), "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,900,0]");
    EXPECT_TRUE(daily.Solved(2024, 1, 31));
    EXPECT_EQ(daily.GetScore(2024, 4, 30), 900);
    EXPECT_EQ(daily.GetCompleteCount(2024, 4), 1);
}

TEST_F(DailyRecordTest, OnlyTheFirstScoreOfADayEarnsACrownAndBothSurviveARestart) {
    // Day 7 is scored twice and day 8 once. The second score replaces 1000 with 1100 but finds the
    // day already solved, so three calls give two crowns.
    daily.SetTodayScore(2024, 3, 7, 1000);
    daily.SetTodayScore(2024, 3, 7, 1100);
    daily.SetTodayScore(2024, 3, 8, 800);
    EXPECT_EQ(daily.totalCrown(), 2);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PrefsKey::Player_Daily_TotoalCrown), 2);

    PlayerPrefsHelper::Save();
    Restart();
    // This is the manager's own record and not the fixture's, so its values can only come from the
    // store. The shown month and year aren't kept and start at 0.
    DataDaily& again = PlayerManager::Instance().GetDaily();
    EXPECT_EQ(again.totalCrown(), 2);
    EXPECT_EQ(again.GetScore(2024, 3, 7), 1100);
    EXPECT_EQ(again.GetCompleteCount(2024, 3), 2);
    EXPECT_EQ(again.showingMonth, 0);
    EXPECT_EQ(again.showingYear, 0);
}

TEST_F(DailyRecordTest, AFirstWinIsOnDiskWithItsCrownAtOnce) {
    daily.SetTodayScore(2024, 3, 7, 1000);
    // What a program killed now leaves: the file as flushed so far.
    const platform::PreferenceStore disk(dataDir() + "/prefs.sqlite");
    EXPECT_EQ(disk.GetInt(PrefsKey::Player_Daily_TotoalCrown), 1);
    EXPECT_EQ(disk.GetString(DataDaily::DailyMonthKey(2024, 3)),
              "[0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
}

TEST_F(DailyRecordTest, AWinOfNoPointsStillSolvesTheDay) {
    // 0 marks an unsolved day, so a win without points is stored as 1 to count as solved.
    daily.SetTodayScore(2024, 3, 9, 0);
    EXPECT_TRUE(daily.Solved(2024, 3, 9));
    EXPECT_EQ(daily.GetCompleteCount(2024, 3), 1);
    EXPECT_EQ(daily.totalCrown(), 1);
    EXPECT_EQ(Stored(2024, 3), "[0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
}

// The damaged text stays until a day of the month is solved: it may be a newer version's.
TEST_F(DailyRecordTest, AStoredMonthThatIsNotThirtyOneScoresReadsAsAFreshMonthAndIsReplacedOnlyByAResult) {
    // In order: no JSON, too few elements, an object, 31 texts in place of numbers, and 31 numbers
    // of which one is negative.
    const char* damaged[] = {"not json", "[5,5]", "{\"1\":5}", R"(["a","b","c","d","e","f","g","h","i","j","k","l",
        "m","n","o","p","q","r","s","t","u","v","w","x","y","z","A","B","C","D","E"])",
        "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-5]"};
    for (const char* text : damaged) {
        PlayerPrefsHelper::SaveString("Player_Daily_Month_2023_6", text);
        // A new record for each text, since one that has already loaded June 2023 would answer
        // from memory.
        DataDaily fresh;
        fresh.Load();
        EXPECT_FALSE(fresh.CacheMonthData(2023, 6)) << text;
        EXPECT_EQ(fresh.GetCompleteCount(2023, 6), 0) << text;
        // Unlike an absent month, which a lookup fills with zeros, a damaged one must come through
        // both lookups unchanged.
        EXPECT_EQ(Stored(2023, 6), text);
        fresh.SetTodayScore(2023, 6, 2, 800);
        EXPECT_EQ(Stored(2023, 6), "[0,800,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]") << text;
    }
}

TEST_F(DailyRecordTest, AScorePastTheMonthsEndReadsAsUnsolvedAndTheMonthsOwnDaysAreKept) {
    testsupport::LogCapture log;
    // February 2023 has 28 days: elements 28 to 30 name no day.
    PlayerPrefsHelper::SaveString("Player_Daily_Month_2023_2",
                                  "[700,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,900,0,500,500]");
    // Days 1 and 28 count; the two 500s at indexes 29 and 30 don't. Three lookups and two stray
    // scores still give a single log line.
    EXPECT_EQ(daily.GetCompleteCount(2023, 2), 2);
    EXPECT_EQ(daily.GetScore(2023, 2, 28), 900);
    EXPECT_FALSE(daily.Solved(2023, 2, 30));
    EXPECT_EQ(log.Count("'Player_Daily_Month_2023_2' scores days after the month's end"), 1);
}

TEST_F(DailyRecordTest, ADayOutsideTheRecordIsNeverSolvedAndEarnsNothing) {
    // As indexes these days would be -1, 31 and -2, all outside the list. The month is still
    // looked up, so its zeros are stored, but no score or crown is.
    for (int day : {0, 32, -1}) {
        daily.SetTodayScore(2024, 5, day, 700);
        EXPECT_FALSE(daily.Solved(2024, 5, day)) << day;
    }
    EXPECT_EQ(daily.totalCrown(), 0);
    EXPECT_EQ(Stored(2024, 5), kZeros);
}

}  // namespace
