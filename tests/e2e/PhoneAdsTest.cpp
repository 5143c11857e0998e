// The advertising SDK on the simulated phone, driven as a player would through the headless program, against
// a loopback server that stands in for the remote configuration, the ad networks and the consent service.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/PreferenceStore.h"
#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace e2e {
namespace {

using testsupport::SdkServer;

// A document with AdMob interstitials on unit "admob-full", shown on every `times`-th occasion.
json InterstitialDocument(int times) {
    return {{"ad_provider", "admob=1"},
            {"ad_opts", "full_on=1"},
            {"full_opts_extra", "times=" + std::to_string(times)},
            {"full_opts", "admob_f=1"},
            {"admob_ids", "admob_f=admob-full"},
            {"app_opts", "ad_loading=1"}};
}

// The dumped objects whose path starts so ("AdMobInterstitial").
bool Shows(const json& dump, std::string_view root) {
    for (const json& object : dump["objects"])
        if (object["path"].get<std::string>().starts_with(root)) return true;
    return false;
}

class PhoneAdsTest : public ::testing::Test {
protected:
    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = server.PhoneArguments();
        args.insert(args.end(), extra.begin(), extra.end());
        spider = std::make_unique<HeadlessSpider>(data.path() + "/data", args);
    }

    // Steps the game a frame at a time until the dump satisfies the condition; the network answers in real
    // time, so this waits on the wall clock (at most 20 s).
    json WaitFor(const std::string& members, const std::function<bool(const json&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (true) {
            spider->Send("frames 2");
            json dump = spider->Peek(members);
            if (condition(dump)) return dump;
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "gave up waiting; last " << dump.dump();
                return dump;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    json WaitForAdapter(const char* flag) {
        return WaitFor("sdk", [flag](const json& dump) {
            for (const json& adapter : dump["sdk"]["adapters"])
                if (adapter[flag] == true) return true;
            return false;
        });
    }

    void NewGame() { spider->Send("click StartButton\nwait 1\nclick NewGameButton"); }

    testsupport::TempDir data;
    SdkServer server;
    std::unique_ptr<HeadlessSpider> spider;
};

TEST_F(PhoneAdsTest, EveryThirdOccasionCarriesAnInterstitial) {
    server.SetRemoteConfig(InterstitialDocument(3));
    server.SetAdUnit("admob-full", {});
    Start();
    spider->Send("wait 8");  // the first play's loading screen deals the first game: occasions 1 and 2
    WaitForAdapter("interstitialLoaded");
    json dump = spider->Peek("sdk objects");
    EXPECT_EQ(dump["sdk"]["occasions"], 2);
    EXPECT_FALSE(Shows(dump, "AdMobInterstitial"));

    NewGame();  // occasions 3 and 4
    spider->Send("wait 2");
    dump = spider->Peek("sdk objects");
    EXPECT_EQ(dump["sdk"]["occasions"], 4);
    ASSERT_TRUE(Shows(dump, "AdMobInterstitial")) << "the third occasion carries an ad";
    spider->Send("shot " + data.path() + "/interstitial.png");
    spider->Send("click AdClose\nwait 1");
    WaitForAdapter("interstitialLoaded");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "AdMobInterstitial"));

    NewGame();  // occasions 5 and 6
    spider->Send("wait 2");
    dump = spider->Peek("sdk objects");
    EXPECT_EQ(dump["sdk"]["occasions"], 6);
    EXPECT_TRUE(Shows(dump, "AdMobInterstitial")) << "the sixth occasion carries an ad";
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

}  // namespace
}  // namespace e2e
