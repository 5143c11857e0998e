// The advertising SDK on the simulated phone, driven as a player would through the headless program, against
// a loopback server that stands in for the remote configuration, the ad networks and the consent service.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/PreferenceStore.h"
#include "tests/e2e/PhoneGame.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace e2e {
namespace {

// Plays the game against the loopback server: a test puts a configuration document and ad units on
// the server, starts the game, acts as the player and then reads the outcome from the objects
// shown, the SDK's state, the files written or the requests the server received. The server is set
// up before the start, so the game finds its answers from the first request on. Where a result
// depends on a loaded ad, the test first waits for the load, so that an ad not shown means one
// held back and not one still under way.
class PhoneAdsTest : public PhoneGame {
protected:
    // The document's interstitials on unit "admob-full" and AdMob banners on unit "admob-banner", both served.
    void ServeInterstitialsAndBanners(json document) {
        // The options are name=value pairs in one string, parted by semicolons, so an addition is
        // appended with a semicolon in front. The document must already hold ad_opts and admob_ids
        // as strings, or get throws; it is passed by value, so the caller's copy stays as it was.
        document["ad_opts"] = document["ad_opts"].get<std::string>() + ";banner_on=1";
        document["banner_opts"] = "admob_b=1";
        document["admob_ids"] = document["admob_ids"].get<std::string>() + ";admob_b=admob-banner";
        server.SetRemoteConfig(document);
        server.SetAdUnit("admob-full", {});
        server.SetAdUnit("admob-banner", {});
    }
};

// Each new game brings two occasions, so with a period of 3 the first ad falls on the first
// occasion of the second game (3 of 3 and 4) and the next on the second occasion of the third game
// (6 of 5 and 6).
TEST_F(PhoneAdsTest, EveryThirdOccasionCarriesAnInterstitial) {
    server.SetRemoteConfig(InterstitialDocument(3));
    server.SetAdUnit("admob-full", {});
    Start();
    spider->Send("wait 8");  // the first play's loading screen deals the first game: occasions 1 and 2
    // With an ad loaded, its absence after two occasions is the work of the count.
    WaitForAdapter("interstitialLoaded");
    json dump = spider->Peek("sdk objects");
    EXPECT_EQ(dump["sdk"]["occasions"], 2);
    EXPECT_FALSE(Shows(dump, "AdMobInterstitial"));

    NewGame();  // occasions 3 and 4
    spider->Send("wait 2");
    dump = spider->Peek("sdk objects");
    EXPECT_EQ(dump["sdk"]["occasions"], 4);
    ASSERT_TRUE(Shows(dump, "AdMobInterstitial")) << "the third occasion carries an ad";
    spider->Send(Shot("interstitial"));
    spider->Send("click AdClose\nwait 1");
    // The ad just closed is used up; another has to be loaded before the sixth occasion comes
    // round.
    WaitForAdapter("interstitialLoaded");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "AdMobInterstitial"));

    NewGame();  // occasions 5 and 6
    spider->Send("wait 2");
    dump = spider->Peek("sdk objects");
    EXPECT_EQ(dump["sdk"]["occasions"], 6);
    EXPECT_TRUE(Shows(dump, "AdMobInterstitial")) << "the sixth occasion carries an ad";
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// Both networks take part in the draw, with the larger number given to AdMob, but AdMob's unit
// fails its requests while the other is served. The ad shown must therefore come from Audience
// Network.
TEST_F(PhoneAdsTest, FillFailuresOnOneNetworkMoveTheDrawToTheOther) {
    json document = InterstitialDocument();
    document["ad_provider"] = "admob=1;fb=1";
    document["full_opts"] = "admob_f=5;fb_f=1";
    document["fb_ids"] = "fb_f=fb-full";
    server.SetRemoteConfig(document);
    server.SetAdUnit("admob-full", {SdkServer::AdUnit::Kind::Fail, 0, {}});
    server.SetAdUnit("fb-full", {});
    Start();
    spider->Send("wait 8");

    WaitForAdapter("interstitialLoaded");
    NewGame();
    spider->Send("wait 2");
    const json dump = spider->Peek("objects");
    EXPECT_TRUE(Shows(dump, "AudienceNetworkInterstitial"));
    EXPECT_FALSE(Shows(dump, "AdMobInterstitial"));
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// The unit stalls, so neither a loaded ad nor a failure can end the wait, and the time the screen
// stays up is that of the timer alone.
TEST_F(PhoneAdsTest, AdsThatNeverLoadEndTheWaitingScreenWithinFiveSeconds) {
    json document = InterstitialDocument(1);  // the first game's occasions ask at once
    document["app_opts"] = "ad_loading=30";    // only the give-up timer ends the wait
    server.SetRemoteConfig(document);
    server.SetAdUnit("admob-full", {SdkServer::AdUnit::Kind::Stall, 0, {}});
    Start();
    const json up = WaitFor("sdk time", [](const json& dump) { return dump["sdk"]["waitingScreen"] == true; });
    spider->Send(Shot("waiting-screen"));
    const json down = WaitFor("sdk time play", [](const json& dump) { return dump["sdk"]["waitingScreen"] == false; });
    // Both times are read from the program's dumps, the first with the screen up and the first
    // with it gone. The bounds of 4.5 and 5.1 around five seconds leave room for the gaps between
    // dumps.
    const double shown = down["time"].get<double>() - up["time"].get<double>();
    EXPECT_GT(shown, 4.5);
    EXPECT_LE(shown, 5.1);
    EXPECT_EQ(down["play"]["state"], "Started") << "the game goes on";
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// With a period of 100 the few occasions of this test come nowhere near an ad, so an interstitial
// seen here can only be the one for the resume. The two absences, 30 and 61 seconds, lie on either
// side of a minute.
TEST_F(PhoneAdsTest, AResumeAfterTheConfiguredMinutesShowsTheResumeAd) {
    json document = InterstitialDocument(100);  // no occasion of play carries an ad
    document["full_opts_extra"] = "times=100;video_menu=1;rewardedvideo=0";
    server.SetRemoteConfig(document);
    server.SetAdUnit("admob-full", {});
    Start();
    spider->Send("wait 8");
    // Without a loaded ad the check after the short absence would pass for the wrong reason.
    WaitForAdapter("interstitialLoaded");
    spider->Send("background\nwait 30\nforeground\nwait 1");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "AdMobInterstitial")) << "half a minute away is too short";
    spider->Send("background\nwait 61\nforeground\nwait 1");
    EXPECT_TRUE(Shows(spider->Peek("objects"), "AdMobInterstitial"));
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

TEST_F(PhoneAdsTest, AResumeVideoCountsDownToItsRewardAndCloses) {
    ServeRewardedVideos(3);
    Start();
    spider->Send("wait 8");
    // The video is loaded once the analytics file has its event (the SDK's dump shows no video state).
    WaitFor("frame", [&](const json&) {
        // The dump is ignored; each try reads the file anew, as the program goes on adding to it,
        // and looks for the event anywhere in it.
        return testsupport::ReadFile(data.path() + "/data/analytics.jsonl").find("ADRewardVideo:Loaded:admob") !=
               std::string::npos;
    });
    spider->Send("background\nwait 1\nforeground\nwait 1");
    json dump = spider->Peek("objects sdk");
    ASSERT_TRUE(Shows(dump, "AdMobRewarded"));
    EXPECT_EQ(dump["sdk"]["videosShown"], 1);
    spider->Send(Shot("rewarded"));
    spider->Send("wait 3");
    const json watched = spider->Dump();
    const json* countdown = FindObject(watched, "AdMobRewarded/AdBody/AdCountdown");
    // Stops the test here when the countdown is missing, because the next line reads through the
    // pointer.
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ((*countdown)["text"], "Reward earned");
    spider->Send("click AdClose\nwait 1");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "AdMobRewarded"));
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// Runs the same steps twice over one data folder with the stored rating as the change between
// them, so the loop's variable is itself the expected answer for the banner and for the
// interstitial.
TEST_F(PhoneAdsTest, AdAfterRateHoldsBannersAndInterstitialsBackUntilThePlayerHasRated) {
    // Every occasion may carry an ad: the second run restores the game under way and counts from 0 again.
    json document = InterstitialDocument(1);
    document["app_opts"] = "ad_loading=0;ad_after_rate=1";
    ServeInterstitialsAndBanners(document);
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "rated" : "not rated");
        if (rated) {
            // The first run has to be over before its preferences are edited, or what it saves
            // later could replace the rating written here.
            spider->Quit();
            platform::PreferenceStore prefs(data.path() + "/data/prefs.sqlite");
            prefs.SetString("RateCtrlSaveDate", R"({"askedRateTime":0,"isRated":true})");
            // Puts the rating on disk before the next start reads it.
            prefs.Flush();
        }
        Start();
        spider->Send("wait 8");
        // Both ads are loaded in both runs, so in the first one they stay away because the player
        // has not rated, not for want of an ad.
        WaitForAdapter("interstitialLoaded");
        WaitForAdapter("bannerLoaded");
        spider->Send("wait 2");
        EXPECT_EQ(Shows(spider->Peek("objects"), "AdMobBanner"), rated);
        if (rated) spider->Send(Shot("banner"));
        NewGame();
        spider->Send("wait 1");
        EXPECT_EQ(Shows(spider->Peek("objects"), "AdMobInterstitial"), rated);
    }
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// The banner belongs to portrait: the landscape layout takes it away at once, and the portrait layout brings it
// back a second after the table is laid out.
TEST_F(PhoneAdsTest, TheBannerLeavesWithLandscapeAndComesBackASecondIntoPortrait) {
    // No occasion of this game reaches the hundredth, which would carry an interstitial.
    json document = InterstitialDocument(100);
    document["app_opts"] = "ad_loading=0";
    ServeInterstitialsAndBanners(document);
    Start();
    spider->Send("wait 8");
    WaitForAdapter("bannerLoaded");
    spider->Send("wait 2");
    // The banner has to be up before the turn, or its absence in landscape would prove nothing.
    ASSERT_TRUE(Shows(spider->Peek("objects"), "AdMobBanner"));

    spider->Send("click OptionButton\nwait 1\nclick LandscapeToggle\nwait 1");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "AdMobBanner")) << "landscape";
    // 30 frames are half a second, well short of the second after which the banner is due, so a
    // banner that came back at once would be caught.
    spider->Send("click PortraitToggle\nframes 30");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "AdMobBanner")) << "half a second into portrait";
    WaitFor("objects", [](const json& dump) { return Shows(dump, "AdMobBanner"); });
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// Checks the order as well as the answer: while the form stands open the server's log must hold no
// ad request, and each request after the refusal must carry it.
TEST_F(PhoneAdsTest, TheConsentFormAsksFirstAndItsAnswerReachesTheAdRequests) {
    json document = InterstitialDocument();
    document["app_opts"] = "show_cmp=100";
    server.SetRemoteConfig(document);
    server.SetConsentRequired(true);
    server.SetAdUnit("admob-full", {});
    Start();
    spider->Send("wait 8");
    WaitFor("objects", [](const json& dump) { return Shows(dump, "ConsentForm"); });
    spider->Send(Shot("consent"));
    spider->Send("wait 2");
    EXPECT_TRUE(server.RequestsTo("/ad").empty()) << "no ad is asked for before the answer";
    // An ad is loaded only after this click, so the wait that follows also shows that a refusal
    // does not stop the ads themselves.
    spider->Send("click ConsentRefuse");
    WaitForAdapter("interstitialLoaded");
    const auto requests = server.RequestsTo("/ad");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(requests.empty());
    // In the TCF's string each digit stands for one purpose and 0 means no consent, so ten zeros
    // refuse them all.
    for (const auto& request : requests) EXPECT_EQ(request.query.at("tcf_purposes"), "0000000000");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "ConsentForm"));
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// Whether a dumped object's path ends so ("UIAdsWindow/Picture").
bool ShowsEnding(const json& dump, std::string_view end) {
    // Compares the end of the path letter by letter, without asking for a slash in front:
    // "Picture" would match a last name such as "BigPicture" too.
    for (const json& object : dump["objects"])
        if (object["path"].get<std::string>().ends_with(end)) return true;
    return false;
}

// Reaches the same ad window in two ways, by the gift icon and by an occasion of play. Each tap on
// the picture adds one address to the SDK's opened list, and the end of that address tells the two
// apart: an escaped comma (%2C) followed by the gift's file name or by "interstitial".
TEST_F(PhoneAdsTest, TheOwnInterstitialComesFromTheGiftAndFromTheOccasionsAndATapRecordsTheStoreAddress) {
    json document = InterstitialDocument();
    document["ad_provider"] = "own=1";
    document["full_opts"] = "own_f=1";
    server.SetRemoteConfig(document);
    // The catalogue names its pictures by bare file names; the server offers them in the icon and
    // pic folders, so gift.png is found at remote_config/icon/gift.png.
    const json catalogue = {{"show", "true"},
                            {"icon", {"gift.png"}},
                            {"app",
                             {{{"portrait_pic", {"poster.png"}},
                               {"url", "market://details?id=com.maker.solitaire"},
                               {"id", "com.maker.solitaire"},
                               {"priority", 1}}}}};
    using Reply = SdkServer::Reply;
    server.SetAsset("remote_config/conf/normal.conf", {Reply::Kind::Ok, catalogue.dump(), 0});
    server.SetAsset("remote_config/icon/gift.png", {Reply::Kind::Ok, testsupport::PngPicture(96, 96), 0});
    server.SetAsset("remote_config/pic/poster.png", {Reply::Kind::Ok, testsupport::PngPicture(540, 960), 0});
    Start();
    spider->Send("wait 8");
    // The gift icon is looked for only after the SDK reports its board as ready, since the
    // catalogue and the pictures arrive over a real connection.
    WaitFor("sdk", [](const json& dump) { return dump["sdk"]["selfAd"]["rewardBoard"] == true; });
    // Asks for a new dump at each call, so the list is up to date, and returns a copy that
    // outlives that dump.
    auto opened = [&] { return spider->Peek("sdk")["sdk"]["opened"]; };
    // The window may take a while to appear, so the picture is awaited before the click; the two
    // frames let the tap take effect before the list is read.
    auto tapPicture = [&] {
        WaitFor("objects", [](const json& dump) { return ShowsEnding(dump, "UIAdsWindow/Picture"); });
        spider->Send("click UIAdsWindow/Picture\nframes 2");
    };
    auto close = [&] {
        spider->Send("click UIAdsWindow/Picture/CloseButton\nwait 1");
        EXPECT_FALSE(ShowsEnding(spider->Peek("objects"), "UIAdsWindow")) << "made for one showing";
    };

    spider->Send("click OptionButton");
    WaitFor("objects", [](const json& dump) { return ShowsEnding(dump, "UIOption/Panel/Content/UIGiftIcon/GiftButton"); });
    spider->Send(Shot("gift-icon"));
    spider->Send("click GiftButton");
    tapPicture();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_TRUE(opened()[0].get<std::string>().starts_with("market://details?id=com.maker.solitaire&referrer="));
    EXPECT_TRUE(opened()[0].get<std::string>().ends_with("%2Cgift.png")) << "the gift's campaign";
    close();
    // Leaves the options screen, so that the new game is started from the table.
    spider->Send("key Escape\nwait 1");

    NewGame();  // the third occasion, drawn among the loaded adapters: "own" alone
    WaitFor("objects", [](const json& dump) { return ShowsEnding(dump, "UIAdsWindow/Picture"); });
    spider->Send(Shot("own-interstitial"));
    tapPicture();
    // Two entries in all, one for each tap: neither showing the window nor closing it opens the
    // store.
    ASSERT_EQ(opened().size(), 2u);
    EXPECT_TRUE(opened()[1].get<std::string>().ends_with("%2Cinterstitial")) << opened();
    close();
    EXPECT_EQ(spider->Peek("sdk")["sdk"]["waitingScreen"], false) << "the close ends the wait for the ad";
    // Shown twice but fetched once: the second showing uses the picture already loaded.
    EXPECT_EQ(server.RequestsTo("/cdn/remote_config/pic/poster.png").size(), 1u);
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

// The server has a document and an ad ready and the program is given the addresses, so a desktop
// build that did ask would be served and its request would be in the log.
TEST_F(PhoneAdsTest, TheDesktopShowsNoAdAndOpensNoConnection) {
    server.SetRemoteConfig(InterstitialDocument());
    server.SetAdUnit("admob-full", {});
    std::vector<std::string> addresses = server.PhoneArguments();
    // Relies on PhoneArguments putting the platform first, as two entries: the option and its
    // value.
    addresses.erase(addresses.begin(), addresses.begin() + 2);  // the addresses without --platform android
    spider = std::make_unique<HeadlessSpider>(data.path() + "/data", addresses);
    spider->Send("wait 8");
    NewGame();
    spider->Send("wait 3");
    const json dump = spider->Peek("sdk objects");
    EXPECT_EQ(dump["sdk"]["config"], false);
    EXPECT_FALSE(Shows(dump, "AdMob"));
    EXPECT_FALSE(Shows(dump, "SdkCanvas/UILoadingAds"));
    EXPECT_EQ(spider->Quit().exitCode, 0);
    // Looked at after the program has ended, so requests made on its way out count too.
    EXPECT_TRUE(server.Requests().empty());
}

// The first run only sets the switches and ends; the second, started without the toolkit, shows
// them in the ad requests it sends.
TEST_F(PhoneAdsTest, TheDevToolkitsSwitchesTakeEffectAtTheNextStart) {
    json document = InterstitialDocument();
    document["ad_provider"] = "admob=1;fb=1";
    document["full_opts"] = "admob_f=1;fb_f=1";
    // The document names the unit admob-full, so a request for another unit shows that the test
    // switch has overruled the document.
    document["admob_ids"] = "admob_f=admob-full";
    document["fb_ids"] = "fb_f=fb-full";
    // The first run has no document and asks for no ad, so no request of its own can reach the server late,
    // among the next start's.
    Start({"--dev-toolkit"});
    spider->Send("frames 2");
    spider->Send(Shot("dev-toolkit"));
    spider->Send("click TestAdToggle\nclick TestDeviceHashField\ntype 333422B3F7088CEC57E7E9C24342C760");
    spider->Send("click CommitButton");
    EXPECT_FALSE(Shows(spider->Peek("objects"), "SdkCanvas/DevToolkit"));
    EXPECT_EQ(spider->Quit().exitCode, 0);
    // Confirms that the log holds no ad request yet, so those read below belong to the second run.
    EXPECT_TRUE(server.RequestsTo("/ad").empty());

    server.SetRemoteConfig(document);
    Start();
    // Both networks need an adapter before either can be expected to send a request.
    WaitFor("sdk", [](const json& dump) { return dump["sdk"]["adapters"].size() == 2; });
    // The requests reach the server in real time, not within a number of frames.
    auto asked = [&](const char* network) {
        // Reads the server's log afresh at each call, since requests keep coming in while the test
        // waits.
        const auto requests = server.RequestsTo("/ad");
        return std::any_of(requests.begin(), requests.end(),
                           [network](const auto& request) { return request.query.at("network") == network; });
    };
    WaitFor("sdk", [&](const json&) { return asked("AdMob") && asked("Audience Network"); });
    // A branch of the loop that meets no request checks nothing, so the flags record that both
    // were taken.
    bool admobAsked = false, audienceAsked = false;
    const auto requests = server.RequestsTo("/ad");
    for (auto request = requests.begin(); request != requests.end(); ++request) {
        if (request->query.at("network") == "AdMob") {
            admobAsked = true;
            EXPECT_EQ(request->query.at("unit"), "ca-app-pub-3940256099942544/1033173712") << "AdMob's test unit";
        } else {
            // With two networks configured, a request that is not AdMob's counts as Audience
            // Network's; it must carry the hash typed into the toolkit in the run before.
            audienceAsked = true;
            EXPECT_EQ(request->query.at("test_device"), "333422B3F7088CEC57E7E9C24342C760");
        }
    }
    EXPECT_TRUE(admobAsked && audienceAsked);
    EXPECT_EQ(spider->Quit().exitCode, 0);
}

}  // namespace
}  // namespace e2e
