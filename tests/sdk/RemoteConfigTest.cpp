// The remote document fetched over HTTP by the simulated phone, its faults, and the CSV fallback.
#include <gtest/gtest.h>

#include <chrono>

#include "sdk/config/AdConfig.h"
#include "sdk/config/RemoteConfigProvider.h"
#include "tests/sdk/PhoneFixture.h"

namespace TorvelSDK {
namespace {

using Reply = testsupport::SdkServer::Reply;

class RemoteConfigTest : public sdktest::PhoneFixture {
protected:
    // Starts the fetch and steps until it has been answered.
    void Fetch(AdConfig& config) {
        // `Init` only starts the fetch; the answer comes in while the runtime steps. The log line
        // waited for appears after a failed fetch too, so this serves the fault cases as well. A
        // failed `ASSERT_TRUE` leaves only this helper, and the calling test goes on.
        config.Init();
        ASSERT_TRUE(StepUntil([&] { return log.Contains("RemoteConfig fetched"); }));
    }
    testsupport::LogCapture log;
};

// Every fault has to end alike: the fetch finishes, the provider is not ready, the configuration
// is not initialised and a look-up gives an empty text. The 10 MB reply is well-formed JSON with a
// value of 10 << 20 = 10485760 letters, so it is the size that is refused there.
TEST_F(RemoteConfigTest, ADocumentThatCannotBeReadLeavesTheDefaultsAndSaysSo) {
    const std::pair<const char*, Reply> cases[] = {
        {"empty", {Reply::Kind::Ok, "", 0}},
        {"truncated", {Reply::Kind::Ok, R"({"ad_provider": "admob=1", "ad_op)", 0}},
        {"not UTF-8", {Reply::Kind::Garbage, "", 0}},
        {"not an object", {Reply::Kind::Ok, R"(["ad_provider", "admob=1"])", 0}},
        {"10 MB", {Reply::Kind::Ok, R"({"ad_provider": ")" + std::string(10 << 20, 'a') + R"("})", 0}},
        {"server error", {Reply::Kind::Fail, "", 0}},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // Without this, `Fetch` would find the previous case's "RemoteConfig fetched" and return
        // before the new answer is in.
        log.Clear();
        server.SetRemoteConfigReply(reply);
        AdConfig config;
        Fetch(config);
        EXPECT_FALSE(config.remoteConfig->ready);
        EXPECT_FALSE(config.isInit);
        EXPECT_EQ(config.GetValue("ad_provider"), "");
        EXPECT_TRUE(log.Contains("the remote configuration could not be fetched"));
    }
}

TEST_F(RemoteConfigTest, GarbageValuesTakeTheirDefaults) {
    // Of `admob=1;;=;fb` only `admob=1` names a provider that is switched on: the empty piece and
    // `fb` are not pairs, and `=` has an empty name and value. `yes` does not switch interstitials
    // on, and `times=`, `1e9`, `-` and `1.5` are not whole numbers, so 3, 100, 10 and 0 stand.
    server.SetRemoteConfig({{"ad_provider", "admob=1;;=;fb"},
                            {"ad_opts", "full_on=yes;banner_on"},
                            {"full_opts_extra", "times=;video_cap=1e9;video_menu=-;delay=1.5"},
                            {"app_opts", 7}});
    AdConfig config;
    Fetch(config);
    EXPECT_TRUE(config.isInit);
    EXPECT_EQ(config.providers, (std::vector<std::string>{"admob"}));
    EXPECT_FALSE(config.showInterstitial);
    EXPECT_FALSE(config.showBanner);
    EXPECT_EQ(config.showInterval, 3);
    EXPECT_EQ(config.showVideoTimes, 100);
    EXPECT_EQ(config.menuVideoInterval, 10);
    EXPECT_EQ(config.delay, 0);
    EXPECT_EQ(config.GetValue("app_opts"), "7") << "a value that is not a text reads as its JSON text";
}

TEST_F(RemoteConfigTest, AStalledServiceHoldsNoFrame) {
    server.SetRemoteConfigReply({Reply::Kind::Stall, "", 0});
    AdConfig config;
    config.Init();
    // A frame that waited on the fetch would last its whole 10 s timeout; a slow machine's frame stays far shorter.
    auto timedFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        runtime().Step();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    };
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The request must have reached the server before the 30 frames below, so that those frames
    // run while it is open. The 60 s guard ends the test if it never gets there.
    while (server.RequestsTo("/remote-config").empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the fetch never reached the server";
        timedFrame();
    }
    for (int frame = 0; frame < 30; ++frame) timedFrame();
    EXPECT_FALSE(config.remoteConfig->ready);
    EXPECT_EQ(config.GetValue("ad_provider"), "");
}

// The document itself arrives, so the provider is ready, but without an ad provider the
// configuration does not initialise. Repeated empty answers to `ad_provider` are what lead on to
// the CSV.
TEST_F(RemoteConfigTest, AnEmptyProviderListFallsBackToTheCsvAfterFiveWindows) {
    server.SetRemoteConfig({{"ad_provider", ""}, {"ad_opts", "full_on=1"}});
    server.SetFallbackCsv({Reply::Kind::Ok,
                           "#comment,key,type,value\n"
                           "x,ad_provider,string,\"fb=1;admob=1\"\n"
                           "x,ad_opts,string,banner_on=1\n",
                           0});
    AdConfig config;
    Fetch(config);
    ASSERT_TRUE(config.remoteConfig->ready);
    EXPECT_FALSE(config.isInit);
    // Each empty answer opens a retry window or waits for the open one to pass its 3 s.
    for (int ask = 0; ask < 20 && server.RequestsTo("/cdn/torvel/kelvo_remote_config/com.torvel.spider.csv").empty();
         ++ask) {
        // Two steps of 1.6 s make 3.2 s, just past one window, so every second ask can open a new
        // one. Five windows take about ten asks, and the limit of 20 ends the loop if the CSV is
        // never requested.
        config.GetValue("ad_provider");
        runtime().StepSeconds(1.6);
    }
    EXPECT_EQ(HostedRemoteConfig::retryTimes(), 5);
    // The loop ends once the server has seen the request, which may be before the phone has read
    // the reply.
    ASSERT_TRUE(StepUntil([] { return RemoteConfigProvider::isFromCDN(); }));
    EXPECT_EQ(config.GetValue("ad_provider"), "fb=1;admob=1");
    // The first document had `full_on=1` under this key, so the CSV replaces that document instead
    // of only filling its gaps.
    EXPECT_EQ(config.GetValue("ad_opts"), "banner_on=1") << "the fallback answers every key from then on";
}

}  // namespace
}  // namespace TorvelSDK
