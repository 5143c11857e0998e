// The stand-ins of the outside analytics clients: the local file of events, its size limit, the outboxes that
// carry events to a loopback server across failures and restarts, and giving up on a disk that takes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/BackgroundWork.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/EventOutbox.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace {

using nlohmann::json;
using platform::AnalyticsClient;
using platform::AnalyticsService;
using testsupport::SdkServer;

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line that is not whole JSON makes json::parse throw, so a torn or joined line fails the
// calling test instead of being skipped.
std::vector<json> Events(const std::string& path) {
    std::vector<json> events;
    for (const std::string& line : Lines(path)) events.push_back(json::parse(line));
    return events;
}

TEST(EventLog, AFullFileBecomesTheOneOldFileKept) {
    testsupport::TempDir folder;
    const std::string path = folder.path() + "/events.jsonl";
    platform::EventLog log(path, 30);
    for (const char* line : {"{\"n\":1111111}", "{\"n\":2222222}", "{\"n\":3333333}", "{\"n\":4444444}",
                             "{\"n\":5555555}"})
        ASSERT_TRUE(log.Append(line)) << log.error();
    // 14 bytes a line: two fit in 30.
    EXPECT_EQ(Lines(path), std::vector<std::string>{"{\"n\":5555555}"});
    EXPECT_EQ(Lines(path + ".1"), (std::vector<std::string>{"{\"n\":3333333}", "{\"n\":4444444}"}));
    // Only one old file is kept, so the first two lines are gone rather than moved on to a second
    // one.
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));

    // A log that is already full at the start of a run goes on the same way.
    platform::EventLog again(path, 30);
    // The reopened log has to count the 14 bytes already in the file: 5 and 6 make 28, and 7
    // pushes both into the old file. Counting from zero would let 7 in beside them and leave 3 and
    // 4 in ".1".
    ASSERT_TRUE(again.Append("{\"n\":6666666}"));
    ASSERT_TRUE(again.Append("{\"n\":7777777}"));
    EXPECT_EQ(Lines(path + ".1"), (std::vector<std::string>{"{\"n\":5555555}", "{\"n\":6666666}"}));
}

TEST(EventOutbox, KeepsWhatIsNotDeliveredAcrossRunsAndLetsTheOldestGoWhenFull) {
    testsupport::TempDir folder;
    const std::string path = folder.path() + "/outbox.jsonl";
    {
        // The block ends the first outbox before the second one opens the same file, as the end of
        // a run would.
        platform::EventOutbox outbox(path, 1000);
        ASSERT_TRUE(outbox.Load());
        for (const char* line : {"a", "b", "c"}) ASSERT_TRUE(outbox.Add(line));
        // Peek only looks: "a" is still in the outbox afterwards, and Remove(1) then takes it from
        // the front. A sender can so read a batch first and remove it once it has arrived.
        EXPECT_EQ(outbox.Peek(2), (std::vector<std::string>{"a", "b"}));
        ASSERT_TRUE(outbox.Remove(1));
    }
    // An earlier run stopped half way through a line: the part is no event.
    std::ofstream(path, std::ios::app) << "{\"half";
    // The limit of 4 is just what "b" and "c" take with their line ends, so loading drops neither.
    // The torn part must leave the file too, or the next line added would be joined to it.
    platform::EventOutbox reopened(path, 4);
    ASSERT_TRUE(reopened.Load());
    EXPECT_EQ(reopened.Peek(10), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"b", "c"}));

    // With "d" the file would need 6 bytes, so "b", the oldest, makes room and counts as dropped.
    // The torn part does not count, which is why dropped() is 1.
    ASSERT_TRUE(reopened.Add("d"));  // 4 bytes hold two one-letter lines
    EXPECT_EQ(reopened.Peek(10), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(reopened.dropped(), 1u);
    // Removing the last events removes the file as well; an emptied outbox leaves nothing on the
    // disk.
    ASSERT_TRUE(reopened.Remove(2));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Each test picks its platform with StartRuntime. The data folder and the server outlast the
// runtime, so a second call in one test acts as the next run on the same device.
class AnalyticsClientTest : public testsupport::RuntimeTest {
protected:
    // The old runtime is destroyed before the new one is built. Assigning the new one directly
    // would build it first, and two runtimes would then share one data folder.
    void StartRuntime(platform::EnginePlatform kind) {
        runtime_.reset();
        platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir());
        options.platform = kind;
        // The address is given on the desktop as well, so that a desktop run without requests
        // shows a choice of the client and not a lack of somewhere to send.
        options.services.analytics = server.Url("/analytics");
        runtime_ = std::make_unique<platform::Runtime>(options);
    }

    bool StepUntil(const std::function<bool()>& condition) { return testsupport::StepUntil(runtime(), condition); }

    std::string LogFile() const { return dataDir() + "/analytics.jsonl"; }
    std::string Outbox(const char* service) const { return dataDir() + "/analytics-outbox/" + service + ".jsonl"; }

    SdkServer server;
};

TEST_F(AnalyticsClientTest, TheDesktopKeepsEveryServicesEventsInOrderInTheLocalFileOnly) {
    StartRuntime(platform::EnginePlatform::Desktop);
    for (AnalyticsService service : {AnalyticsService::GameAnalytics, AnalyticsService::Firebase,
                                     AnalyticsService::AppsFlyer})
        AnalyticsClient::Of(service).Start();
    AnalyticsClient::Of(AnalyticsService::GameAnalytics).Report("progression", {{"status", "Start"}, {"id", "N00042"}});
    AnalyticsClient::Of(AnalyticsService::Firebase).Report("fa_play_3");
    AnalyticsClient::Of(AnalyticsService::AppsFlyer).Report("af_game_start_3", {{"af_start_times", "3"}});
    // Three seconds leave a sender time to reach the server, which gives the later check for no
    // requests its weight. The file is read only after the background work is drained.
    runtime().StepSeconds(3);
    runtime().backgroundWork().Drain();

    const std::vector<json> events = Events(LogFile());
    ASSERT_EQ(events.size(), 3u);
    // The time cannot be known beforehand, so the expected object borrows it from the event
    // itself; its form is checked further down.
    EXPECT_EQ(events[0].dump(), json({{"service", "GameAnalytics"},
                                      {"name", "progression"},
                                      {"values", {{"status", "Start"}, {"id", "N00042"}}},
                                      {"time", events[0]["time"]}})
                                    .dump());
    EXPECT_EQ(events[1]["service"], "Firebase");
    // An event reported without values still carries an empty object, not null.
    EXPECT_EQ(events[1]["values"], json::object());
    EXPECT_EQ(events[2]["values"], json({{"af_start_times", "3"}}));
    // regex_match needs the whole text to fit, so a fraction of a second or a zone suffix would
    // fail.
    const std::regex localTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)");
    for (const json& event : events) EXPECT_TRUE(std::regex_match(event["time"].get<std::string>(), localTime));
    EXPECT_TRUE(server.Requests().empty()) << "the desktop player opens no connection";
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/analytics-outbox"));
}

TEST_F(AnalyticsClientTest, ThePhoneDeliversEveryEventOnceStartedThroughFailuresAndRestarts) {
    StartRuntime(platform::EnginePlatform::Android);
    // The server refuses each batch from the outset, so nothing can leave the outbox during the
    // first run.
    server.SetAnalyticsReply({SdkServer::Reply::Kind::Fail, "", 0});
    AnalyticsClient& appsFlyer = AnalyticsClient::Of(AnalyticsService::AppsFlyer);
    appsFlyer.Report("af_all_ad_view", {{"af_ad_view", "all"}});
    runtime().StepSeconds(1);
    EXPECT_TRUE(server.RequestsTo("/analytics/appsflyer").empty()) << "nothing is sent before the start";

    appsFlyer.Start();
    // Only one event has been reported by now, so a second request can only be a repeat of the
    // first.
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("/analytics/appsflyer").size() >= 2; }))
        << "a failed batch is tried again";
    // This one is reported while sending keeps failing; it has to line up behind the first in the
    // outbox file.
    appsFlyer.Report("af_admob_ad_view", {{"af_ad_view", "admob"}});
    runtime().backgroundWork().Drain();
    EXPECT_EQ(Lines(Outbox("AppsFlyer")).size(), 2u);

    // The run ends with both events undelivered; the next one sends them.
    StartRuntime(platform::EnginePlatform::Android);
    server.SetAnalyticsReply({SdkServer::Reply::Kind::Ok, "{}", 0});
    AnalyticsClient::Of(AnalyticsService::AppsFlyer).Start();
    ASSERT_TRUE(
        testsupport::StepUntilAnswered(runtime(), [&] { return server.AnalyticsEvents("appsflyer").size() >= 2; }));
    // The extra frames give a batch sent twice the chance to show up before the events are
    // counted, and the drain lets the outbox file go.
    runtime().StepFrames(10);
    runtime().backgroundWork().Drain();
    const std::vector<json> delivered = server.AnalyticsEvents("appsflyer");
    ASSERT_EQ(delivered.size(), 2u) << "each event is delivered once";
    EXPECT_EQ(delivered[0]["name"], "af_all_ad_view");
    EXPECT_EQ(delivered[1]["values"], json({{"af_ad_view", "admob"}}));
    EXPECT_FALSE(std::filesystem::exists(Outbox("AppsFlyer")));
    EXPECT_EQ(Events(LogFile()).size(), 2u) << "the local file has each event once, however often it was posted";
}

TEST_F(AnalyticsClientTest, BatchesHoldAtMostTheirShareAndKeepTheOrder) {
    StartRuntime(platform::EnginePlatform::Android);
    AnalyticsClient& gameAnalytics = AnalyticsClient::Of(AnalyticsService::GameAnalytics);
    const int count = AnalyticsClient::BATCH_EVENTS + 7;
    // All events are reported before the start, so they pile up and leave as one full batch and a
    // rest of 7. Started first, the client could send smaller batches along the way.
    for (int i = 0; i < count; ++i) gameAnalytics.Report("design", {{"id", std::to_string(i)}});
    gameAnalytics.Start();
    ASSERT_TRUE(StepUntil([&] { return server.AnalyticsEvents("gameanalytics").size() >= size_t(count); }));
    const auto batches = server.RequestsTo("/analytics/gameanalytics");
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(json::parse(batches[0].body).size(), AnalyticsClient::BATCH_EVENTS);
    const std::vector<json> delivered = server.AnalyticsEvents("gameanalytics");
    // The ids run on across the border between the two batches, so neither the batches nor the
    // events in them may change places.
    for (int i = 0; i < count; ++i) EXPECT_EQ(delivered[i]["values"]["id"], std::to_string(i));
}

TEST_F(AnalyticsClientTest, ADiskThatTakesNothingEndsTheKeepingQuietlyForTheRun) {
    StartRuntime(platform::EnginePlatform::Desktop);
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. The link must
    // be in place before the first event is reported.
    std::filesystem::create_symlink("/dev/full", LogFile());
    testsupport::LogCapture log;
    AnalyticsClient& firebase = AnalyticsClient::Of(AnalyticsService::Firebase);
    firebase.Report("fa_play_3");
    runtime().StepFrames(1);
    runtime().backgroundWork().Drain();
    // The first failure is complete after the drain, so this event meets a log that has already
    // given up. Both messages must still be counted once.
    firebase.Report("fa_play_15");
    runtime().StepFrames(1);
    runtime().backgroundWork().Drain();
    EXPECT_EQ(log.Count("no more events are kept in this run"), 1);
    EXPECT_EQ(log.Count("analytics: cannot write"), 1);
}

}  // namespace
