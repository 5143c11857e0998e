/*
 * Plays results, sign-ins and daily limits against the game's saved player data and checks what
 * the objects report and, in several tests, the exact text left in preferences. The clock is
 * pinned to a chosen day, so streaks and per-day counters can be followed across days without
 * waiting. A restart keeps the stored preferences but loads the objects afresh, which separates
 * what was saved from what was merely in memory; after one, tests fetch PlayerManager::Instance()
 * again instead of reusing an old reference. Analytics are read from a recorded list that must be
 * installed before the calls it is to catch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "player/UserLoadData.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "tests/player/RecordingAnalytics.h"
#include "tests/support/TestRuntime.h"

using namespace std::chrono;
using namespace TorvelGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr local_days kMarch7{2024y / March / 7};

class PlayerProgressTest : public testsupport::RuntimeTest {
protected:
    // Runs before the test body, so tests that never restart also see 7 March; the stored day
    // texts and the date in the ad counter's key depend on it.
    PlayerProgressTest() { PinDay(kMarch7); }

    // Ten in the morning lies well inside the day, so adding whole days moves the calendar date by
    // exactly that many.
    void PinDay(local_days day) { LocalTime::Pin(day + 10h); }
    // The app starts again on the given day.
    void RestartOn(local_days day) {
        // The pin comes after the restart, so player data loaded from here on already sees the new
        // day. Loading it earlier would pick up the day's records for the wrong date.
        Restart();
        PinDay(day);
    }
    static std::string Stored(const char* key) { return PlayerPrefsHelper::GetString(key); }
};

TEST_F(PlayerProgressTest, FreshInstallIsFirstPlayUntilTheFirstDealAndStoresFreshStatisticsInNumericKeyOrder) {
    auto calls = testsupport::RecordingAnalytics::Install();
    PlayerManager& player = PlayerManager::Instance();
    EXPECT_TRUE(player.IsFirstPlay());
    const std::string fresh =
        R"({"difficulty":0,"gamePlayed":0,"gameWin":0,"winningStreak":0,"lastGameResult":false,"bestSteps":0,)"
        R"("bestScore":0,"bestTime":0,"totalScore":0})";
    std::string expected = "{";
    // Numeric order matters here: sorted as text, "10" and "11" would come before "2".
    for (int difficulty : {1, 2, 4, 10, 11}) {
        std::string entry = fresh;
        // The first "0" in the template is the value of "difficulty", so only that one changes.
        // For 10 the entry begins {"difficulty":10,"gamePlayed":0 and the other figures stay zero.
        entry.replace(entry.find("0"), 1, std::to_string(difficulty));
        expected += (difficulty == 1 ? "\"" : ",\"") + std::to_string(difficulty) + "\":" + entry;
    }
    EXPECT_EQ(Stored(PrefsKey::Player_Statistics), expected + "}");

    player.UpdateFirstPlay(1);
    EXPECT_FALSE(player.IsFirstPlay());
    EXPECT_THAT(*calls, ElementsAre("event First_Game_Start=1"));
    // Restarting on the same day shows that the cleared flag was stored and does not come back
    // with a new PlayerManager.
    RestartOn(kMarch7);
    EXPECT_FALSE(PlayerManager::Instance().IsFirstPlay());
}

TEST_F(PlayerProgressTest, TheFirstPlayFlagLapsesOnceTwoGamesWereRequested) {
    // Here UpdateFirstPlay is never called: the play count alone ends the first-play state. One
    // requested game leaves it true, the second turns it false.
    DataStatistics& statistics = PlayerManager::Instance().GetStatistics();
    statistics.UpdatePlayTime();
    EXPECT_TRUE(PlayerManager::Instance().IsFirstPlay());
    statistics.UpdatePlayTime();
    EXPECT_FALSE(PlayerManager::Instance().IsFirstPlay());
}

TEST_F(PlayerProgressTest, WinsKeepTheBestFiguresAndLossesCountOnlyAsPlayed) {
    DataStatistics& statistics = PlayerManager::Instance().GetStatistics();
    // The arguments after the result are steps, score and time, as the checks on bestSteps,
    // bestScore and bestTime below show.
    statistics.UpdateStatistics(1, true, 150, 900, 400);
    // A loss passes zeros. If they were compared like a win's figures, bestSteps and bestTime
    // would drop to 0, as lower is better for both.
    statistics.UpdateStatistics(1, false, 0, 0, 0);
    // A copy, so the later updates cannot change the figures being checked.
    SuitStatistics afterLoss = statistics.GetSuitStatistics(1);
    EXPECT_EQ(afterLoss.gamePlayed, 2);
    EXPECT_FALSE(afterLoss.lastGameResult);
    EXPECT_EQ(afterLoss.bestSteps, 150);
    EXPECT_EQ(afterLoss.bestScore, 900);
    EXPECT_EQ(afterLoss.bestTime, 400);
    EXPECT_EQ(afterLoss.totalScore, 900);

    // This win beats the first in steps alone: 120 is under 150, but 800 is below 900 and 500 is
    // slower than 400. The total still adds up to 900 + 800 = 1700.
    statistics.UpdateStatistics(1, true, 120, 800, 500);
    statistics.UpdateStatistics(0, true, 10, 9000, 5);  // a damaged saved game's difficulty
    // Difficulty 0 is outside the known set, so its result is dropped and must not create an
    // entry.
    EXPECT_EQ(statistics.GetSuitStatistics().count(0), 0u);
    SuitStatistics best = statistics.GetSuitStatistics(1);
    EXPECT_EQ(best.bestSteps, 120);
    EXPECT_EQ(best.bestScore, 900);
    EXPECT_EQ(best.bestTime, 400);
    EXPECT_EQ(best.totalScore, 1700);
    EXPECT_EQ(best.gameWin, 2);
    EXPECT_EQ(statistics.GetSuitStatistics(2), SuitStatistics(2));

    RestartOn(kMarch7);
    EXPECT_EQ(PlayerManager::Instance().GetStatistics().GetSuitStatistics(1), best);
    // Recording results does not touch the play count; that is raised through UpdatePlayTime,
    // which this test never calls.
    EXPECT_EQ(PlayerManager::Instance().PlayTime(), 0);
}

TEST_F(PlayerProgressTest, TheWinningStreakCountsWinsThatFollowAWinAndSurvivesALoss) {
    DataStatistics& statistics = PlayerManager::Instance().GetStatistics();
    // The first win has no win before it and leaves the streak at 0; the second and third raise it
    // to 2.
    for (int i = 0; i < 3; ++i) statistics.UpdateStatistics(4, true, 300, 500, 600);
    EXPECT_EQ(statistics.GetSuitStatistics(4).winningStreak, 2);
    statistics.UpdateStatistics(4, false, 0, 0, 0);
    EXPECT_EQ(statistics.GetSuitStatistics(4).winningStreak, 2);
    // This win follows a loss, so it counts for nothing in the streak, which stays at 2. The next
    // one follows a win and makes it 3. Total wins are 3 + 1 + 1 = 5.
    statistics.UpdateStatistics(4, true, 300, 500, 600);
    EXPECT_EQ(statistics.GetSuitStatistics(4).winningStreak, 2);
    statistics.UpdateStatistics(4, true, 300, 500, 600);
    EXPECT_EQ(statistics.GetSuitStatistics(4).winningStreak, 3);
    EXPECT_EQ(statistics.GetTotalWin(), 5);
}

TEST_F(PlayerProgressTest, WinRateText) {
    struct Case {
        int played, won;
        const char* text;
    };
    // With no games played the text is a plain "0%", so nothing is divided by zero. Otherwise one
    // decimal is kept even when it is zero: 1 of 3 gives "33.3%" and 2 of 2 gives "100.0%".
    for (const Case& c : {Case{0, 0, "0%"}, Case{3, 1, "33.3%"}, Case{2, 2, "100.0%"}, Case{8, 1, "12.5%"}}) {
        SuitStatistics entry(1);
        entry.gamePlayed = c.played;
        entry.gameWin = c.won;
        EXPECT_EQ(entry.WinRateText(), c.text) << c.won << " of " << c.played;
    }
}

TEST_F(PlayerProgressTest, StoredStatisticsLackingDifficultiesAreCompleted) {
    // Saved before the test first asks for PlayerManager, so the statistics are loaded from this
    // text and not from a fresh install.
    PlayerPrefsHelper::SaveString(
        PrefsKey::Player_Statistics,
        R"({"2":{"difficulty":2,"gamePlayed":3,"gameWin":1,"winningStreak":0,"lastGameResult":true,"bestSteps":142,)"
        R"("bestScore":1088,"bestTime":415,"totalScore":1088}})");
    const auto& all = PlayerManager::Instance().GetStatistics().GetSuitStatistics();
    std::vector<int> keys;
    for (const auto& [difficulty, entry] : all) keys.push_back(difficulty);
    // The missing difficulties take their places in numeric order around the stored 2, whose own
    // figures must survive the completion.
    EXPECT_THAT(keys, ElementsAre(1, 2, 4, 10, 11));
    EXPECT_EQ(all.at(2).bestSteps, 142);
    EXPECT_EQ(all.at(10), SuitStatistics(10));
}

// An empty value is saved fresh at once; a damaged one stays stored until a result replaces it.
TEST_F(PlayerProgressTest, UnreadableStoredRecordsReadAsFreshOnesWithoutACrash) {
    // The texts break at different depths: no text, no JSON, a wrong outer type, a key that is not
    // a number, a field of the wrong type, missing fields, an entry that is not an object, no
    // entries, and a number too large for a double inside cut-off text.
    const std::string badTexts[] = {
        "",
        "not json",
        "[1,2]",
        R"({"one":{}})",
        R"({"1":{"difficulty":"x"}})",
        R"({"1":{"difficulty":1}})",
        R"({"1":7})",
        "{}",
        R"({"1":{"difficulty":1,"gamePlayed":1e999)",
    };
    for (const std::string& text : badTexts) {
        // One text goes under all three keys, so a single restart exercises the statistics,
        // today's scores and the login record together.
        PlayerPrefsHelper::SaveString(PrefsKey::Player_Statistics, text);
        PlayerPrefsHelper::SaveString(PrefsKey::Player_GameToday, text);
        PlayerPrefsHelper::SaveString(UserLoadData::USER_LOGIN_DATA, text);
        // The restart must follow the saves: the objects of the previous pass already hold their
        // loaded values and would not show the new text.
        RestartOn(kMarch7);
        PlayerManager& player = PlayerManager::Instance();
        EXPECT_EQ(player.GetStatistics().GetSuitStatistics(), DataStatistics::DefaultStatistics()) << text;
        EXPECT_EQ(Stored(PrefsKey::Player_Statistics),
                  text.empty() ? DataStatistics::ToJson(DataStatistics::DefaultStatistics()) : text);
        EXPECT_THAT(player.GetGameScore().GetTodayGameScores(), IsEmpty()) << text;
        // The login record is loaded by its own Init call, separate from PlayerManager.
        UserLoadData::Instance()->Init();
        EXPECT_EQ(UserLoadData::Instance()->data(), UserLoadSave{}) << text;
    }
}

// Counts read from storage may stand at their limit: a result stops them there instead of overflowing.
TEST_F(PlayerProgressTest, CountsAtTheirLimitStayThereThroughResults) {
    // Best steps and time are set to 1, so the win of 100 steps in 300 cannot improve them, while
    // the counters and scores start at INT_MAX, where one more would overflow an int.
    const std::string max = std::to_string(INT_MAX);
    std::string records = "{";
    for (int difficulty : {1, 2, 4, 10, 11})
        records += (difficulty == 1 ? "\"" : ",\"") + std::to_string(difficulty) + R"(":{"difficulty":)" +
                   std::to_string(difficulty) + R"(,"gamePlayed":)" + max + R"(,"gameWin":)" + max +
                   R"(,"winningStreak":)" + max + R"(,"lastGameResult":true,"bestSteps":1,"bestScore":)" + max +
                   R"(,"bestTime":1,"totalScore":)" + max + "}";
    PlayerPrefsHelper::SaveString(PrefsKey::Player_Statistics, records + "}");
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_PlayTime, INT_MAX);
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_Daily_TotoalCrown, INT_MAX);
    // The key contains the pinned day. The restart below stays on that day, so the same key is
    // read back.
    PlayerPrefsHelper::SaveInt(PlayerManager::GetOneDayAdTimesKey(), INT_MAX);
    RestartOn(kMarch7);

    PlayerManager& player = PlayerManager::Instance();
    DataStatistics& statistics = player.GetStatistics();
    // Five difficulties each hold INT_MAX wins, so the sum has to stop at the limit too, not just
    // the single counters.
    EXPECT_EQ(statistics.GetTotalWin(), INT_MAX);
    statistics.UpdatePlayTime();
    // The stored last result is a win, so this win would also raise the streak, as well as games
    // played, games won and the total score.
    player.UpdateStatistics(GameSelected::Medium, 1, true, 100, 900, 300);
    player.GetDaily().IncreaseAndSaveAllTimeCrown();
    player.UpdateOneDayAdTimes();
    const SuitStatistics entry = statistics.GetSuitStatistics(1);
    EXPECT_EQ(statistics.GetPlayTime(), INT_MAX);
    EXPECT_EQ(entry.gamePlayed, INT_MAX);
    EXPECT_EQ(entry.gameWin, INT_MAX);
    EXPECT_EQ(entry.winningStreak, INT_MAX);
    EXPECT_EQ(entry.totalScore, INT_MAX);
    // Played and won are both held at the limit, so the rate is exactly one.
    EXPECT_EQ(entry.WinRateText(), "100.0%");
    EXPECT_EQ(player.GetDaily().totalCrown(), INT_MAX);
    EXPECT_EQ(player.GetOneDayAdTimes(), INT_MAX);
}

TEST_F(PlayerProgressTest, ThePlayCountSendsTheThirdStartEventOnce) {
    auto calls = testsupport::RecordingAnalytics::Install();
    DataStatistics& statistics = PlayerManager::Instance().GetStatistics();
    // Five calls pass the third start and go on beyond it, so an event sent for each count from 3
    // upwards would show up as extra lines.
    for (int i = 0; i < 5; ++i) statistics.UpdatePlayTime();
    EXPECT_EQ(statistics.GetPlayTime(), 5);
    EXPECT_THAT(*calls, ElementsAre("attribution af_game_start_3 af_start_times=3"));
}

TEST_F(PlayerProgressTest, TodaysBestScoreIsPerDifficultyAndTheListStartsOverTheNextDay) {
    DataGameScore& scores = PlayerManager::Instance().GetGameScore();
    // UpdateScore takes score, time, steps and difficulty, an order different from
    // UpdateStatistics; the stored text below shows which value lands where.
    scores.UpdateScore(900, 300, 140, 1);
    scores.UpdateScore(1200, 280, 120, 1);
    scores.UpdateScore(700, 500, 160, 2);
    EXPECT_EQ(scores.GetTodayBestScore(1), 1200);
    EXPECT_EQ(scores.GetTodayBestScore(4), 0);
    // The 1200 comes before the 900 that was added earlier, so the list is not kept in order of
    // arrival. Month and day are written without leading zeros.
    EXPECT_EQ(Stored(PrefsKey::Player_GameToday),
              R"([{"score":1200,"step":120,"time":280,"day":"2024-3-7","difficulty":1},)"
              R"({"score":900,"step":140,"time":300,"day":"2024-3-7","difficulty":1},)"
              R"({"score":700,"step":160,"time":500,"day":"2024-3-7","difficulty":2}])");

    RestartOn(kMarch7 + days(1));
    DataGameScore& nextDay = PlayerManager::Instance().GetGameScore();
    EXPECT_EQ(nextDay.GetTodayBestScore(1), 0);
    // The first score of the new day replaces the stored list: yesterday's three entries are gone
    // from the text, not merely ignored when read.
    nextDay.UpdateScore(500, 100, 90, 1);
    EXPECT_EQ(Stored(PrefsKey::Player_GameToday),
              R"([{"score":500,"step":90,"time":100,"day":"2024-3-8","difficulty":1}])");
}

TEST_F(PlayerProgressTest, RewardedVideosAreCountedUnderTodaysKey) {
    PlayerManager& player = PlayerManager::Instance();
    EXPECT_EQ(PlayerManager::GetOneDayAdTimesKey(), "Player_OneDayAdTimes2024-3-7");
    player.UpdateOneDayAdTimes();
    player.UpdateOneDayAdTimes();
    RestartOn(kMarch7);
    EXPECT_EQ(PlayerManager::Instance().GetOneDayAdTimes(), 2);
    // The next day has a key of its own with nothing stored under it, so the count reads 0 without
    // any reset step.
    RestartOn(kMarch7 + days(1));
    EXPECT_EQ(PlayerManager::Instance().GetOneDayAdTimes(), 0);
}

TEST_F(PlayerProgressTest, TheRunStreakOfAModeSuggestsTheNextHarderMode) {
    PlayerManager& player = PlayerManager::Instance();
    // Two wins are not enough for a suggestion; the third Medium win below brings it.
    for (int i = 0; i < 2; ++i) player.UpdateStatistics(GameSelected::Medium, 1, true, 100, 900, 300);
    EXPECT_FALSE(player.NextLevelGameGuide());
    // A win in Nomal between the Medium wins does not break the Medium run, so the next Medium win
    // still completes it.
    player.UpdateStatistics(GameSelected::Nomal, 11, true, 100, 900, 300);
    player.UpdateStatistics(GameSelected::Medium, 1, true, 100, 900, 300);
    EXPECT_TRUE(player.NextLevelGameGuide());
    EXPECT_EQ(player.NextGameSelected(), GameSelected::Expert);

    player.UpdateStatistics(GameSelected::Simple, 10, true, 50, 500, 100);
    EXPECT_FALSE(player.NextLevelGameGuide()) << "a new mode starts its streak over";
    player.UpdateStatistics(GameSelected::Simple, 10, false, 0, 0, 0);
    player.UpdateStatistics(GameSelected::Simple, 10, true, 50, 500, 100);
    EXPECT_FALSE(player.NextLevelGameGuide()) << "a loss ends the run";
    // The statistics keep both Simple wins although the loss between them ended the run; the two
    // counts are independent.
    EXPECT_EQ(player.GetSuitStatisticsWin(10), 2);
}

class StreakRecordTest : public PlayerProgressTest {
protected:
    // The app starts on the day, with the record loaded as the application does.
    UserLoadData& StartOn(local_days day) {
        // The order matters: the sink belongs to the runtime, so it is installed after the
        // restart, and before Init, so that calls made while loading would be recorded too.
        RestartOn(day);
        calls = testsupport::RecordingAnalytics::Install();
        UserLoadData& record = *UserLoadData::Instance();
        record.Init();
        return record;
    }
    // Replaced by a new, empty list at each StartOn, so an expectation sees the calls made since
    // the latest start and none from earlier days.
    std::shared_ptr<std::vector<std::string>> calls;
};

TEST_F(StreakRecordTest, AFreshRecordIsStoredAsZerosInMemberOrder) {
    // No sign-in or win follows, so loading alone must have written the zeros.
    StartOn(kMarch7);
    EXPECT_EQ(Stored(UserLoadData::USER_LOGIN_DATA),
              R"({"lastPlayTimestamp":0,"lastSignTimestamp":0,"winOneDay":0,"win2TimesStreak":0,"signStreak":0,)"
              R"("signAndWinStreak":0,"signAndWinTimestamp":0,"recordWin6TimesStreak3":false,)"
              R"("recordWin6TimesStreak5":false,"recordSignStreak":false,"recordSignAndWinStreak":false})");
}

TEST_F(StreakRecordTest, ThreeSignInDaysInARowAreAttributedOnceAndAGapStartsOver) {
    for (int i = 0; i < 6; ++i) PlayerManager::Instance().GetStatistics().UpdatePlayTime();
    // StartOn restarts the app, so the six starts have to be in storage by then; the second
    // attribution below carries them as af_game_start=6.
    PlayerManager::Instance().GetStatistics().Save();
    // The first sign-in only starts the record; the streak counts the days after it.
    for (int day = 0; day < 3; ++day) StartOn(kMarch7 + days(day)).SetSignStreak();
    EXPECT_THAT(*calls, IsEmpty());
    // The sign-ins on days 0 to 3 give streaks of 0, 1, 2 and 3, so the milestone falls on the
    // fourth day.
    StartOn(kMarch7 + days(3)).SetSignStreak();
    EXPECT_THAT(*calls, ElementsAre("attribution af_daily_play_3 af_daily_signin_streak_days=3",
                                    "attribution af_game_start_3_2 af_game_start=6"));
    UserLoadData& later = StartOn(kMarch7 + days(6));
    later.SetSignStreak();
    // After a gap the streak starts again at 1, unlike the very first sign-in, which leaves it at
    // 0.
    EXPECT_EQ(later.data().signStreak, 1);
    for (int day = 7; day < 10; ++day) StartOn(kMarch7 + days(day)).SetSignStreak();
    EXPECT_THAT(*calls, IsEmpty()) << "the milestone is attributed only the first time";
}

TEST_F(StreakRecordTest, DailyWinsOnThreeDaysInARowAreAttributedAfterTheFirstDailyWin) {
    // Daily wins count from the first day itself: days 0, 1 and 2 give 1, 2 and 3, so the
    // milestone comes a day earlier in the run than with sign-ins.
    StartOn(kMarch7).SetWinResult(GameType::Daily);
    EXPECT_THAT(*calls, ElementsAre("attribution af_daily_success_1 af_daily_win_first=1"));
    StartOn(kMarch7 + days(1)).SetWinResult(GameType::Daily);
    EXPECT_THAT(*calls, IsEmpty());
    StartOn(kMarch7 + days(2)).SetWinResult(GameType::Daily);
    EXPECT_THAT(*calls, ElementsAre("attribution af_daily_success_3 af_daily_win_streak=3"));
}

TEST_F(StreakRecordTest, DaysWithTwoOrdinaryWinsBuildTheTwoWinStreak) {
    // The first win of a later day only closes the previous day, so such a day needs three wins.
    UserLoadData* record = &StartOn(kMarch7);
    for (int win = 0; win < 2; ++win) record->SetWinResult(GameType::Normal);
    EXPECT_EQ(record->data().win2TimesStreak, 1);
    for (int day = 1; day <= 2; ++day) {
        // A pointer is used because each start hands back a record that has to be picked up again,
        // and a reference could not be rebound.
        record = &StartOn(kMarch7 + days(day));
        for (int win = 0; win < 3; ++win) record->SetWinResult(GameType::Normal);
    }
    // The first day adds one with its two wins and the two later days add one each with three: 1 +
    // 1 + 1 = 3.
    EXPECT_EQ(record->data().win2TimesStreak, 3);
    EXPECT_THAT(*calls, ElementsAre("attribution af_game_success_3_2 af_success_streak_days=3"));

    record = &StartOn(kMarch7 + days(3));
    // This lone win closes the previous day, which had its wins. The win on the day after then
    // closes this day, finds it short and sets the streak to 0.
    record->SetWinResult(GameType::Normal);
    record = &StartOn(kMarch7 + days(4));
    record->SetWinResult(GameType::Normal);
    EXPECT_EQ(record->data().win2TimesStreak, 0) << "a day without a second win ends the streak";
}

}  // namespace
