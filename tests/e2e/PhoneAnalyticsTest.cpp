// The analytics events of a player's first games on the simulated phone, driven as a player would: read back from
// the file the program keeps and from the loopback server it posts them to.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Strings.h"

#include "tests/e2e/FirstDealSolution.h"
#include "tests/e2e/PhoneGame.h"

namespace e2e {
namespace {

struct Event {
    std::string service, name;
    json values;
    friend bool operator==(const Event&, const Event&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Event& e) {
        return out << e.service << " " << e.name << " " << e.values.dump();
    }
};

std::vector<json> Lines(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// The ad lifecycle's events apart from the rest: the network answers in real time, so they interleave with
// the game's by chance, while each stream keeps its own order.
bool IsAdEvent(const Event& event) {
    return event.name.starts_with("fa_ad") || (event.name.starts_with("af_") && event.name.ends_with("_ad_view")) ||
           event.name == "design";
}

class PhoneAnalyticsTest : public PhoneGame {
protected:
    std::string DataDir() const { return data.path() + "/data"; }

    void Split(std::vector<Event>& game, std::vector<Event>& ads) const {
        game.clear();
        ads.clear();
        for (const json& line : Lines(DataDir() + "/analytics.jsonl")) {
            Event event{line["service"], line["name"], line["values"]};
            (IsAdEvent(event) ? ads : game).push_back(event);
        }
    }

    // Plays the first deal to its win, closing any ad that comes up on the way.
    void WinFirstDeal() {
        json table = spider->Peek("game play");
        const std::vector<SolutionStep> steps = SolutionOf(table);
        ASSERT_FALSE(steps.empty()) << "the solver wins the first deal";
        for (const SolutionStep& step : steps) {
            table = PlayStep(*spider, table, step);
            ASSERT_NE(table["play"]["state"], "UnStart");
        }
        ASSERT_EQ(table["play"]["state"], "Complete");
    }

    // Steps the game until every event the file holds has reached the server and the program knows it: an
    // event whose post is answered after the quit is posted again by the next run.
    void WaitForDelivery() {
        WaitFor("frame", [&](const json&) {
            for (const char* service : {"GameAnalytics", "Firebase", "AppsFlyer"})
                if (server.AnalyticsEvents(platform::ToLower(service)) != Kept(service) ||
                    std::filesystem::exists(DataDir() + "/analytics-outbox/" + service + ".jsonl"))
                    return false;
            return true;
        });
    }

    long Count(const Event& wanted) const {
        std::vector<Event> game, ads;
        Split(game, ads);
        return std::count(ads.begin(), ads.end(), wanted) + std::count(game.begin(), game.end(), wanted);
    }

    std::vector<json> Kept(const std::string& service) const {
        std::vector<json> kept;
        for (const json& line : Lines(DataDir() + "/analytics.jsonl"))
            if (line["service"] == service) kept.push_back(line);
        return kept;
    }

    std::string LevelName() {
        return platform::Format("N{0}", platform::PadNumber(spider->Peek("game")["game"]["levelID"], 5));
    }
};

// The program's log lines without their level, from what it wrote on standard error with --verbose.
std::vector<std::string> LogLines(const std::string& err) {
    std::vector<std::string> lines;
    std::stringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (const size_t end = line.find("] "); line.starts_with("[") && end != std::string::npos)
            lines.push_back(line.substr(end + 2));
    return lines;
}

// The lines of `wanted` that `lines` lacks in that order (the first one missing and every line after it).
std::vector<std::string> MissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    auto next = wanted.begin();
    for (const std::string& line : lines)
        if (next != wanted.end() && line == *next) ++next;
    return {next, wanted.end()};
}

TEST_F(PhoneAnalyticsTest, AFirstWonGameAndTheNextRunSendTheirEventsInOrderAndEachMilestoneOnce) {
    json document = InterstitialDocument(3);
    document["app_opts"] = "ad_loading=1;rate_pop=1";
    server.SetRemoteConfig(document);
    server.SetAdUnit("admob-full", {});
    // A small surface: nothing here is looked at, and fewer pixels make every frame cheaper.
    Start({"--verbose", "--size", "360x640"});
    spider->Send("wait 8");  // the loading screen deals the first game
    WaitForAdapter("interstitialLoaded");
    const std::string first = LevelName();
    WinFirstDeal();  // stock deals on the way, which report nothing

    spider->Send("wait 4");  // the game-complete screen, and the rating prompt on it
    ASSERT_TRUE(Shows(spider->Peek("objects"), "SdkCanvas/UITipRate"));
    spider->Send("click Star5\nwait 1\nclick NewGameButton");  // occasions 3 and 4: an interstitial
    spider->Send("wait 2");
    ASSERT_TRUE(Shows(spider->Peek("objects"), "AdMobInterstitial"));
    const std::string second = LevelName();
    spider->Send("click AdClose\nwait 1");
    WaitForAdapter("interstitialLoaded");
    WaitForDelivery();
    const testsupport::ChildProcess::Result firstRun = spider->Quit();
    EXPECT_EQ(firstRun.exitCode, 0);

    std::vector<Event> game, ads;
    Split(game, ads);
    EXPECT_EQ(game, (std::vector<Event>{
                        {"GameAnalytics", "progression", {{"status", "Start"}, {"id", first}}},
                        {"AppsFlyer", "af_game_success_1", {{"af_success_times", "1"}}},
                        {"GameAnalytics", "progression", {{"status", "Complete"}, {"id", first}}},
                        {"GameAnalytics", "progression", {{"status", "Start"}, {"id", second}}},
                        {"Firebase", "fa_success_1", json::object()},
                    }));
    // The front controller announces the opening before the network does; the reload after the close is the
    // adapter's own and announces no request.
    const json request = {{"id", "ADInterstitial:Request:admob"}}, loaded = {{"id", "ADInterstitial:Loaded:admob"}},
               opened = {{"id", "ADInterstitial:Open:admob"}};
    EXPECT_EQ(ads, (std::vector<Event>{
                       {"GameAnalytics", "design", request},
                       {"GameAnalytics", "design", loaded},
                       {"GameAnalytics", "design", opened},
                       {"Firebase", "fa_ad_view", json::object()},
                       {"AppsFlyer", "af_all_ad_view", {{"af_ad_view", "all"}}},
                       {"AppsFlyer", "af_admob_ad_view", {{"af_ad_view", "admob"}}},
                       {"GameAnalytics", "design", opened},
                       {"GameAnalytics", "design", loaded},
                   }));
    // The two reporters that send nothing write their lines (the first play is one suit, upright).
    EXPECT_EQ(MissingInOrder(LogLines(firstRun.err),
                             {
                                 "[GameAnalytics] LogEvent First_Game_Start , value 1",
                                 "[GameAnalytics] Level_NewGame_Start | 1-Portrait",
                                 "UmengStartLevel umengid: " + first,
                                 "[TorvelGame] [debug:STAT_INFO] GA ProgressionEvent: status=Start;lid=" + first,
                                 "[GameAnalytics] Level_NewGame_Finish | 1-Portrait",
                                 "[TorvelGame] [debug:STAT_INFO] GA ProgressionEvent: status=Complete;lid=" + first,
                                 "UmengFinishLevel umengid: " + first,
                                 "[GameAnalytics] LogEvent First_Game_Complete , value 1",
                                 "[GameAnalytics] LogEvent RateUs , value 5",
                                 "UmengStartLevel umengid: " + second,
                                 "FirebaseEvent nevent: fa_success_1",
                                 "============umeng onevent: ad_interstitial_open:admob=============",
                                 "[TorvelGame] [debug:STAT_INFO] GA DesignEvent: flow:key=ADInterstitial:Open:admob",
                                 "FirebaseEvent nevent: fa_ad_view",
                             }),
              std::vector<std::string>{});

    // The next run restores the game under way. Its first new game is the second started that was kept (a count
    // is stored with the next result), and passes no milestone again; the one after is the third.
    Start({"--verbose", "--size", "360x640"});
    spider->Send("wait 3");
    NewGame();
    spider->Send("wait 2");
    const std::string third = LevelName();
    NewGame();
    spider->Send("wait 2");
    const std::string fourth = LevelName();
    WaitForDelivery();
    EXPECT_EQ(spider->Quit().exitCode, 0);
    std::vector<Event> again;
    Split(again, ads);
    ASSERT_GT(again.size(), game.size());
    EXPECT_EQ(std::vector<Event>(again.begin() + static_cast<long>(game.size()), again.end()),
              (std::vector<Event>{
                  {"GameAnalytics", "progression", {{"status", "Start"}, {"id", third}}},
                  {"AppsFlyer", "af_game_start_3", {{"af_start_times", "3"}}},
                  {"GameAnalytics", "progression", {{"status", "Start"}, {"id", fourth}}},
                  {"Firebase", "fa_play_3", json::object()},
              }));

    // Every event the file holds reached the server, once.
    for (const char* service : {"GameAnalytics", "Firebase", "AppsFlyer"})
        EXPECT_EQ(server.AnalyticsEvents(platform::ToLower(service)), Kept(service)) << service;
}

// The local date and time that many seconds from now, as the notification list writes it.
std::string LocalDateTimeIn(std::time_t seconds) {
    const std::time_t moment = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

TEST_F(PhoneAnalyticsTest, ADailyWinAThemeBoughtWithAVideoAndTripsToTheBackgroundLeaveTheirTraces) {
    ServeRewardedVideos(2, 60);
    const std::string earliestDue = LocalDateTimeIn(23 * 3600);
    // The short game on a small surface: fewer moves and fewer pixels make the run cheaper.
    DataFolderInMode(DataDir(), kQuickOneSuit);
    Start({"--verbose", "--size", "360x640"});
    spider->Send("wait 8");  // the first game, dealt by the loading screen
    const std::string first = LevelName();
    spider->Send("click StartButton\nwait 1\nclick DailyButton\nwait 1\nclick PlayButton\nwait 1.5");
    json table = spider->Peek("game play");
    ASSERT_EQ(table["game"]["type"], "Daily");
    const std::string daily = platform::Format("D{0}", platform::PadNumber(table["game"]["levelID"], 5));
    const std::string difficulty = platform::Format("{0}", table["game"]["difficulty"].get<int>());
    for (const SolutionStep& step : SolutionOf(table)) table = PlayStep(*spider, table, step);
    ASSERT_EQ(table["play"]["state"], "Complete");
    spider->Send("wait 3\nclick DailyCompleteButton\nwait 1\nkey Escape\nwait 1");

    const Event loaded{"GameAnalytics", "design", {{"id", "ADRewardVideo:Loaded:admob"}}};
    WaitFor("frame", [&](const json&) { return Count(loaded) == 1; });
    spider->Send("click ThemeButton\nwait 1");
    spider->Tap(Centre(RectsEndingIn(spider->Dump(), "/VideoLock").at(0)));  // the theme a video unlocks
    spider->Send("wait 1");
    ASSERT_TRUE(Shows(spider->Peek("objects"), "AdMobRewarded"));
    spider->Send("wait 3\nclick AdClose\nwait 1\nclick UITipNewTheme/Panel/Content/ApplyButton\nwait 1");
    WaitFor("frame", [&](const json&) { return Count(loaded) == 2; });  // the next video, loaded after the close
    spider->Send("background\nwait 1\nforeground\nwait 1\nbackground\nwait 1\nforeground\nwait 1");
    WaitForDelivery();
    const testsupport::ChildProcess::Result run = spider->Quit();
    EXPECT_EQ(run.exitCode, 0);

    std::vector<Event> game, ads;
    Split(game, ads);
    EXPECT_EQ(game, (std::vector<Event>{
                        {"GameAnalytics", "progression", {{"status", "Start"}, {"id", first}}},
                        {"GameAnalytics", "progression", {{"status", "Start"}, {"id", daily}}},
                        {"AppsFlyer", "af_game_success_1", {{"af_success_times", "1"}}},
                        {"AppsFlyer", "af_daily_success_1", {{"af_daily_win_first", "1"}}},
                        {"GameAnalytics", "progression", {{"status", "Complete"}, {"id", daily}}},
                    }));
    // The front controller announces the opening before the network does; the reload after the close asks anew.
    const json request = {{"id", "ADRewardVideo:Request:admob"}}, opened = {{"id", "ADRewardVideo:Open:admob"}};
    EXPECT_EQ(ads, (std::vector<Event>{
                       {"GameAnalytics", "design", request},
                       loaded,
                       {"GameAnalytics", "design", opened},
                       {"Firebase", "fa_ad_view", json::object()},
                       {"AppsFlyer", "af_all_ad_view", {{"af_ad_view", "all"}}},
                       {"AppsFlyer", "af_admob_ad_view", {{"af_ad_view", "admob"}}},
                       {"GameAnalytics", "design", opened},
                       {"GameAnalytics", "design", {{"id", "ADRewardVideo:Finish:admob"}}},
                       {"GameAnalytics", "design", request},
                       loaded,
                   }));
    EXPECT_EQ(MissingInOrder(LogLines(run.err),
                             {
                                 "[GameAnalytics] Level_Daily_Start | " + difficulty + "-Portrait",
                                 "UmengStartLevel umengid: " + daily,
                                 "[TorvelGame] [debug:STAT_INFO] GA ProgressionEvent: status=Start;lid=" + daily,
                                 "[GameAnalytics] Level_Daily_Finish | " + difficulty + "-Portrait",
                                 "[TorvelGame] [debug:STAT_INFO] GA ProgressionEvent: status=Complete;lid=" + daily,
                                 "UmengFinishLevel umengid: " + daily,
                                 "============umeng onevent: ad_rewardvideo_open:admob=============",
                                 "FirebaseEvent nevent: fa_ad_view",
                                 "============umeng onevent: ad_rewardvideo_finish:admob=============",
                                 "[GameAnalytics] LogEvent Setting_Theme , value 4",
                             }),
              std::vector<std::string>{});

    // Three trips to the background, the quit among them, leave one reminder, due 23 hours after the last.
    const json pending = json::parse(testsupport::ReadFile(DataDir() + "/notifications.json"))["pending"];
    ASSERT_EQ(pending.size(), 1u) << pending.dump();
    EXPECT_EQ(pending[0]["id"], 10001);
    EXPECT_EQ(pending[0]["title"], "Spider Solitaire");
    EXPECT_GE(pending[0]["due"].get<std::string>(), earliestDue);
    // The run's clock is ahead of the wall clock by the waits it scripted, some minutes at most.
    EXPECT_LE(pending[0]["due"].get<std::string>(), LocalDateTimeIn(23 * 3600 + 600));
}

}  // namespace
}  // namespace e2e
