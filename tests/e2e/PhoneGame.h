#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace e2e {

using testsupport::SdkServer;

// A document with AdMob interstitials on unit "admob-full", shown on every `times`-th occasion. With 3, the first
// game (occasions 1 and 2, dealt by the first play's loading screen) carries none and the next new game does.
inline json InterstitialDocument(int times = 3) {
    return {{"ad_provider", "admob=1"},
            {"ad_opts", "full_on=1"},
            {"full_opts_extra", "times=" + std::to_string(times)},
            {"full_opts", "admob_f=1"},
            {"admob_ids", "admob_f=admob-full"},
            {"app_opts", "ad_loading=1"}};
}

// The dumped objects whose path starts so ("AdMobInterstitial").
inline bool Shows(const json& dump, std::string_view root) {
    for (const json& object : dump["objects"])
        if (object["path"].get<std::string>().starts_with(root)) return true;
    return false;
}

// The real program run as the simulated phone against a loopback server, driven a command at a time.
class PhoneGame : public ::testing::Test {
protected:
    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = server.PhoneArguments();
        args.insert(args.end(), extra.begin(), extra.end());
        spider = std::make_unique<HeadlessSpider>(data.path() + "/data", args);
    }

    // Steps the game two frames at a time until the dump satisfies the condition. The network answers in real
    // time, so the guard is on the wall clock, generous for a loaded machine running the sanitizer build.
    json WaitFor(const std::string& members, const std::function<bool(const json&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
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

    // Rewarded videos of `seconds` on AdMob unit "admob-video", one on every return to the game after
    // `resumeMinutes` away, and no interstitial on any occasion of play.
    void ServeRewardedVideos(int seconds, int resumeMinutes = 0) {
        json document = InterstitialDocument(100);
        document["ad_opts"] = "rewardedvideo_on=1";
        document["full_opts_extra"] =
            "times=100;video_menu=" + std::to_string(resumeMinutes) + ";rewardedvideo=1;video_cap=5";
        document["video_opts"] = "admob_v=1";
        document["admob_ids"] = "admob_v=admob-video";
        server.SetRemoteConfig(document);
        server.SetAdUnit("admob-video", {SdkServer::AdUnit::Kind::Fill, 0, {{"seconds", seconds}}});
    }

    // Where a picture of an ad goes: the screenshot folder of `make screenshots`, else the test's own.
    std::string Shot(const std::string& name) const {
        const char* folder = std::getenv("SPIDER_SCREENSHOTS");
        return "shot " + (folder ? std::string(folder) : data.path()) + "/phone-" + name + ".png";
    }

    void NewGame() { spider->Send("click StartButton\nwait 1\nclick NewGameButton"); }

    testsupport::TempDir data;
    SdkServer server;
    std::unique_ptr<HeadlessSpider> spider;
};

}  // namespace e2e
