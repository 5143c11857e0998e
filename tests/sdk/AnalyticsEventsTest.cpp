// The analytics reporters as the game and the SDK host drive them: the once-only Firebase milestones and their
// keys, the play day, Firebase's readiness at start, and the daily-bonus notification scheduled when the app goes
// to the background.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/FirebaseEvent.h"
#include "analytics/GAEvent.h"
#include "analytics/NotificationSender.h"
#include "analytics/UmengEvent.h"
#include "analytics/Utils.h"
#include "platform/BackgroundWork.h"
#include "platform/GameObject.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/notifications/NotificationManager.h"
#include "platform/ui/Canvas.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "sdk/startup/AdInit.h"
#include "services/PlayerPrefsHelper.h"
#include "tests/sdk/PhoneFixture.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using nlohmann::json;

class AnalyticsEventsTest : public testsupport::RuntimeTest {
protected:
    // The names of the events the Firebase client has kept so far.
    std::vector<std::string> FirebaseEvents() {
        // The client writes its lines as background work, so the queue has to be emptied before
        // the file is read. If no file exists yet, the loop reads nothing and the list stays
        // empty.
        runtime().backgroundWork().Drain();
        std::vector<std::string> names;
        std::ifstream in(dataDir() + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const json event = json::parse(line);
            if (event["service"] == "Firebase") names.push_back(event["name"]);
        }
        return names;
    }

    // Plants a saved state instead of playing games: one difficulty entry carries the started and
    // won counts, and the play count is stored under its own key as well. Load then makes the live
    // statistics take over what was saved.
    void SetProgress(int started, int wins) {
        json statistics = json::object();
        statistics["2"] = {{"difficulty", 2}, {"gamePlayed", started}, {"gameWin", wins}, {"winningStreak", 0},
                           {"lastGameResult", false}, {"bestSteps", 0}, {"bestScore", 0}, {"bestTime", 0},
                           {"totalScore", 0}};
        PlayerPrefsHelper::SaveString("Player_Statistics", statistics.dump());
        PlayerPrefsHelper::SaveInt("Player_PlayTime", started);
        PlayerManager::Instance().GetStatistics().Load();
    }
};

TEST_F(AnalyticsEventsTest, EachProgressMilestoneIsSentOnceWhenPassed) {
    // firebaseIsReady returns a reference to the flag, so a test sets readiness by assigning to
    // the call.
    FirebaseEvent::firebaseIsReady() = true;
    FirebaseEvent& firebase = *FirebaseEvent::Instance();
    struct Step {
        int started, wins;
        std::vector<std::string> sent;
    };
    // A milestone is due once its number is reached or passed, not only when it is hit exactly. 14
    // started and 4 won are one short of the marks at 15 and 5 and send nothing, while the jump to
    // 50 and 12 passes 45 and 10 and sends both. The last step passes no further mark.
    const Step steps[] = {
        {2, 0, {}},
        {3, 1, {"fa_play_3", "fa_success_1"}},
        {14, 4, {}},
        {15, 5, {"fa_play_15", "fa_success_5"}},
        {50, 12, {"fa_play_45", "fa_success_10"}},
        {60, 20, {}},
    };
    // The file keeps growing over the steps, so this holds how many events earlier steps have
    // already accounted for, and only the tail is compared.
    size_t seen = 0;
    for (const Step& step : steps) {
        SetProgress(step.started, step.wins);
        firebase.SendUserProgress();
        const std::vector<std::string> events = FirebaseEvents();
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(seen), events.end()), step.sent)
            << step.started << " started, " << step.wins << " won";
        seen = events.size();
    }
    // The mark that keeps a milestone from being sent again is a preference stored under the
    // event's own name.
    for (const char* key : {"fa_play_3", "fa_play_15", "fa_play_45", "fa_success_1", "fa_success_5", "fa_success_10"})
        EXPECT_EQ(PlayerPrefsHelper::GetInt(key), 1) << key;
}

TEST_F(AnalyticsEventsTest, AMilestonePassedWhileFirebaseIsNotReadyIsMarkedAndNeverSent) {
    FirebaseEvent::firebaseIsReady() = false;
    SetProgress(3, 0);
    // Sends nothing but still stores the mark, so the second call, made when Firebase is ready,
    // finds the milestone already dealt with.
    FirebaseEvent::Instance()->SendUserProgress();
    FirebaseEvent::firebaseIsReady() = true;
    FirebaseEvent::Instance()->SendUserProgress();
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_EQ(PlayerPrefsHelper::GetInt("fa_play_3"), 1);
}

TEST_F(AnalyticsEventsTest, PlayDaysCountDaysBegunSinceTheFirstStart) {
    // The first call also stores the current time as the first start, which the next lines read
    // back.
    EXPECT_EQ(FirebaseEvent::Instance()->GetPlayDay(), 1);
    const int64_t first = PlayerPrefsHelper::GetInt(FirebaseEvent::FIRST_LOGIN_TIME);
    // Two seconds of tolerance for the clock moving on between the two readings.
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(Utils::GetUnixTime()), 2);

    struct Case {
        int64_t hoursAgo;
        int day;
    };
    // Counts days begun, so part of a day counts as a whole one: 24 hours is still day 1, 25 hours
    // is day 2, and 97 hours, four days and one hour, is day 5.
    for (const Case c : {Case{1, 1}, Case{24, 1}, Case{25, 2}, Case{24 * 4 + 1, 5}}) {
        PlayerPrefsHelper::SaveInt(FirebaseEvent::FIRST_LOGIN_TIME, static_cast<int>(Utils::GetUnixTime() - c.hoursAgo * 3600));
        EXPECT_EQ(FirebaseEvent::Instance()->GetPlayDay(), c.day) << c.hoursAgo << " hours";
    }
}

TEST_F(AnalyticsEventsTest, DayMilestonesComeWhenFirebaseIsReadyButNotOnTheFirstStartEver) {
    FirebaseEvent::firebaseIsReady() = true;
    SetProgress(6, 0);
    FirebaseEvent::Instance()->OnReady();
    EXPECT_TRUE(FirebaseEvents().empty()) << "the first start stores its time and is day 1";

    // 49 hours is two full days and one hour, which makes this day 3.
    PlayerPrefsHelper::SaveInt(FirebaseEvent::FIRST_LOGIN_TIME, static_cast<int>(Utils::GetUnixTime() - 49 * 3600));
    FirebaseEvent::Instance()->OnReady();
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"fa_day_2_user", "fa_play_2_day_3"}));
    // 97 hours makes this day 5. OnReady then runs twice, and the second call must add nothing.
    PlayerPrefsHelper::SaveInt(FirebaseEvent::FIRST_LOGIN_TIME, static_cast<int>(Utils::GetUnixTime() - 97 * 3600));
    FirebaseEvent::Instance()->OnReady();
    FirebaseEvent::Instance()->OnReady();
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"fa_day_2_user", "fa_play_2_day_3", "fa_day_5_user"}));
}

TEST_F(AnalyticsEventsTest, TheReportersOperationsTheGameDoesNotUseWriteTheirLinesAndEvents) {
    FirebaseEvent::firebaseIsReady() = true;
    testsupport::LogCapture log;
    GAEvent& ga = *GAEvent::Instance();
    ga.SendSimple("Menu:Open");
    ga.GetResource("coins", 5, "reward", "video");
    // The order of these calls matters: the tags attach only to GameAnalytics events sent after
    // them. The design event and the first resource event therefore have no dimensions below,
    // while the second resource event and the purchase have both.
    ga.SetTag(2, "hard");
    // Tag 7 turns up as dimension 3 in the expected events, whereas tag 2 keeps its number.
    ga.SetTag(7, "landscape");
    ga.CostResource("coins", 2.5f, "theme", "4");
    // The price is recorded in cents, so 0.99 becomes 99 in the event, while the log line keeps
    // 0.99.
    ga.SendPurchase(0.99f, "starter", "pack_1", "bundle");
    FirebaseEvent::Instance()->OnEvent("fa_mode", {{"mode", "2"}, {"suits", "4"}});
    // The two Umeng calls leave only log lines, so the expected event list has no entry for them.
    UmengEvent::Instance()->UmengFailLevel("N00042");
    UmengEvent::Instance()->UmengOnEvent("ad_banner_loaded");

    runtime().backgroundWork().Drain();
    std::vector<json> events;
    std::ifstream in(dataDir() + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        json event = json::parse(line);
        // The time differs from run to run and would defeat the exact comparison.
        event.erase("time");
        events.push_back(event);
    }
    const json dimensions = {{"2", "hard"}, {"3", "landscape"}};
    EXPECT_EQ(events, (std::vector<json>{
                          {{"service", "GameAnalytics"}, {"name", "design"}, {"values", {{"id", "Menu:Open"}}}},
                          {{"service", "GameAnalytics"},
                           {"name", "resource"},
                           {"values",
                            {{"flow", "Source"}, {"currency", "coins"}, {"amount", 5}, {"itemType", "reward"},
                             {"itemId", "video"}}}},
                          {{"service", "GameAnalytics"},
                           {"name", "resource"},
                           {"values",
                            {{"flow", "Sink"}, {"currency", "coins"}, {"amount", 2.5}, {"itemType", "theme"},
                             {"itemId", "4"}}},
                           {"dimensions", dimensions}},
                          {{"service", "GameAnalytics"},
                           {"name", "business"},
                           {"values",
                            {{"currency", "USD"}, {"amount", 99}, {"itemType", "bundle"}, {"itemId", "pack_1"},
                             {"cartType", "starter"}}},
                           {"dimensions", dimensions}},
                          {{"service", "Firebase"}, {"name", "fa_mode"}, {"values", {{"mode", "2"}, {"suits", "4"}}}},
                      }));
    for (const char* line : {
             "[TorvelGame] [debug:STAT_INFO] GA DesignEvent: key=Menu:Open;",
             "[TorvelGame] [debug:STAT_INFO] GA ResourceEvent Get: currency=coins;amount=5;itemtype=reward;itemid=video",
             "[TorvelGame] [debug:STAT_INFO] GA ResourceEvent Cost: currency=coins;amount=2.5;itemtype=theme;itemid=4",
             "[TorvelGame] [debug:STAT_INFO] GA BusinessEvent amount=0.99;itemType=bundle;itemId=pack_1;cartType=starter",
             "UmengFailLevel umengid: N00042",
             "============umeng onevent: ad_banner_loaded=============",
         })
        EXPECT_EQ(log.Count(line), 1) << line;
    EXPECT_FALSE(log.Contains("FirebaseEvent nevent: fa_mode"));
    // The sign is false until the mark is stored under the event's name, and true once it holds 1.
    EXPECT_FALSE(FirebaseEvent::Instance()->GetEventSign("fa_play_3"));
    PlayerPrefsHelper::SaveInt("fa_play_3", 1);
    EXPECT_TRUE(FirebaseEvent::Instance()->GetEventSign("fa_play_3"));
}

class DailyBonusTest : public testsupport::RuntimeTest {
protected:
    // The queue is emptied first so that the file reflects all calls made so far. With exceptions
    // turned off, text that is not valid JSON gives a discarded value instead of a throw.
    json Kept() {
        runtime().backgroundWork().Drain();
        return json::parse(testsupport::ReadFile(dataDir() + "/notifications.json"), nullptr, false);
    }
    // A missing key gives null, for which empty() is also true. Comparing with json::array() is
    // stricter and requires the list to be present.
    json Pending() { return Kept()["pending"]; }
};

TEST_F(DailyBonusTest, EachTripToTheBackgroundLeavesOneReminderDue23HoursAfterIt) {
    using namespace std::chrono;
    // Near the real time, so that nothing is taken for due on the return.
    const local_seconds start = floor<seconds>(LocalTime::Now());
    LocalTime::Pin(start);
    NotificationSender::Instance()->Init();
    // The first trip leaves a reminder and the second, 40 minutes later, has to replace it. With a
    // start at 10:00 the one left is due at 09:40 the next day, not at 09:00.
    runtime().EnterBackground();
    LocalTime::Pin(start + minutes(40));
    runtime().EnterForeground();
    runtime().EnterBackground();

    const json pending = Pending();
    // Asserted because the lines below index the first entry.
    ASSERT_EQ(pending.size(), 1u) << pending.dump();
    EXPECT_EQ(pending[0]["id"], NotificationSender::DAILY_BONUS);
    EXPECT_EQ(pending[0]["title"], "Spider Solitaire");
    EXPECT_EQ(pending[0]["body"],
              " \U0001F381\U0001F381 Your daily bonus awaits! Collect it and play a round of Solitaire. \U0001F60D ");
    const local_seconds due = start + minutes(40) + hours(23);
    // The due time is split into its calendar day and the time since that midnight, so the
    // expected text is right even when the 23 hours cross a month or a year.
    const year_month_day day{floor<days>(due)};
    const hh_mm_ss time{due - floor<days>(due)};
    char expected[96];  // room for any value of the fields, as -Wformat-truncation asks
    std::snprintf(expected, sizeof expected, "%04d-%02u-%02uT%02ld:%02ld:%02ld", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    EXPECT_EQ(pending[0]["due"], expected);
    const json channels =
        json::parse(testsupport::ReadFile(dataDir() + "/notifications.json"))["channels"];
    EXPECT_EQ(channels, json::parse(R"([{"id":"spider","name":"GooglePlay","description":"Generic notifications"}])"));
}

TEST_F(DailyBonusTest, SendingBeforeTheManagerIsReadyOnlyReadiesIt) {
    // The first call finds the manager not ready, so it initialises it and schedules nothing.
    NotificationSender::Instance()->Send(NotificationSender::DAILY_BONUS);
    EXPECT_TRUE(Pending().empty());
    // An unknown id is ignored. The final count of 1 thus comes from the last call alone.
    NotificationSender::Instance()->Send(99);  // not one of the game's
    NotificationSender::Instance()->Send(NotificationSender::DAILY_BONUS);
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(DailyBonusTest, CancellingAndDismissingClearTheirListOnlyOnceTheManagerIsReady) {
    using namespace std::chrono;
    NotificationSender& sender = *NotificationSender::Instance();
    // Unlike Send, these two do not initialise the manager when it is not ready, which the check
    // below confirms.
    sender.CancelAll();
    sender.DismissAll();
    EXPECT_FALSE(platform::NotificationManager::Current().initialized());

    sender.Init();
    sender.Send(NotificationSender::DAILY_BONUS);
    // An id that was not scheduled leaves the reminder in place.
    sender.Cancel(99);
    EXPECT_EQ(Pending().size(), 1u);
    sender.Cancel(NotificationSender::DAILY_BONUS);
    EXPECT_EQ(Pending(), json::array());
    sender.Send(NotificationSender::DAILY_BONUS);
    sender.CancelAll();
    EXPECT_EQ(Pending(), json::array());

    // A trip to the background a day ago: the reminder is delivered at the return and stays on show.
    LocalTime::Pin(floor<seconds>(LocalTime::Now()) - hours(24));
    runtime().EnterBackground();
    runtime().EnterForeground();
    json kept = Kept();
    EXPECT_EQ(kept["pending"], json::array());
    ASSERT_EQ(kept["shown"].size(), 1u);
    EXPECT_EQ(kept["shown"][0]["id"], NotificationSender::DAILY_BONUS);
    // Delivered notifications are cleared by dismissing, pending ones by cancelling, so the two
    // lists are checked separately.
    sender.DismissAll();
    EXPECT_EQ(Kept()["shown"], json::array());
}

using FirebaseStartTest = sdktest::PhoneFixture;

TEST_F(FirebaseStartTest, FirebaseIsReadyOnlyWhenThePhonesPlayServicesCanServeIt) {
    struct Case {
        const char* playServices;
        const char* failure;  // empty: ready
    };
    // Ready last: its play-day check stores the first start, which the failures must not have done.
    for (const Case c : {Case{"outdated", "UpdateRequired"}, Case{"disabled", "Disabled"}, Case{"missing", "Missing"},
                         Case{"current", ""}}) {
        // The old runtime goes before the new one is built. The data directory stays the same for
        // all cases, which is why a first start stored by one of them would be seen by the next.
        runtime_.reset();
        platform::Runtime::Options options = PhoneOptions();
        options.deviceFile = dataDir() + "/device.json";
        // Written and closed within this statement, so the file is complete when the runtime is
        // constructed from it.
        std::ofstream(options.deviceFile) << json{{"playServices", c.playServices}}.dump();
        runtime_ = std::make_unique<platform::Runtime>(options);
        // Created anew for each case, so the count below covers that case's start alone.
        testsupport::LogCapture log;
        platform::GameObject* root = platform::GameObject::CreateRect("SdkCanvas", nullptr, {720, 1280});
        root->AddComponent<platform::Canvas>();
        platform::GameObject::Create("AdInit")->AddComponent<TorvelSDK::AdInit>(root);
        // Ends on either outcome: the ready flag, or the log line about the dependencies.
        ASSERT_TRUE(StepUntil([&] { return FirebaseEvent::firebaseIsReady() || log.Contains("Firebase dependencies"); }))
            << c.playServices;
        const bool ready = *c.failure == 0;
        EXPECT_EQ(FirebaseEvent::firebaseIsReady(), ready) << c.playServices;
        EXPECT_EQ(log.Count(std::string("Could not resolve all Firebase dependencies: ") + c.failure), ready ? 0 : 1)
            << c.playServices;
        // The first start is stored as part of becoming ready, so after a failure the preference
        // must still read 0.
        EXPECT_EQ(PlayerPrefsHelper::GetInt(FirebaseEvent::FIRST_LOGIN_TIME) != 0, ready) << c.playServices;
    }
}

}  // namespace
}  // namespace TorvelGame
