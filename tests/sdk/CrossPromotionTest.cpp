// Cross-promotion on the simulated phone, started as the game starts the SDK, against a loopback asset host:
// the catalogue, its pictures in the download cache, the draws of what to show, the interstitial and the
// rewards board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/TorvelUtils.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Strings.h"
#include "platform/Renderer.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickTrigger.h"
#include "platform/ui/Image.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AssetDownloader.h"
#include "sdk/rewards/AdRewardBoard.h"
#include "sdk/selfad/SelfAd.h"
#include "sdk/selfad/SelfAdInterstitial.h"
#include "sdk/selfad/UIGiftIcon.h"
#include "sdk/startup/AdInit.h"
#include "services/Messenger.h"
#include "services/MsgType.h"
#include "services/PubSub.h"
#include "tests/sdk/PhoneFixture.h"

namespace TorvelSDK {
namespace {

using Json = nlohmann::json;
using Reply = testsupport::SdkServer::Reply;
namespace fs = std::filesystem;

// The path is relative to the host's /cdn/ folder, which RequestsFor and CacheFile put in front.
constexpr const char* kCatalogue = "remote_config/conf/normal.conf";

// One promoted app of the catalogue with its pictures.
Json App(const std::string& id, std::vector<std::string> pictures, int priority = 1, int reward = 10) {
    // Priority and reward are JSON numbers, unlike the priorities of icons, which are part of a
    // comma-separated text. The landscape list stays empty, so the tests work with portrait
    // pictures alone.
    return {{"portrait_pic", pictures},
            {"lanscape_pic", Json::array()},
            {"url", "market://details?id=" + id},
            {"priority", priority},
            {"id", id},
            {"title", id + " title"},
            {"desc", id + " text"},
            {"reward", reward}};
}

// A test normally calls Serve, then Relaunch, then StartSdk, then AllLoaded. The asset host and
// the data folder outlast a relaunch, so request counts and cache files add up over the starts of
// one test, while the runtime and everything taken from it are replaced.
class CrossPromotionTest : public sdktest::PhoneFixture {
protected:
    // The document is in place before a test body runs, so each start of the SDK finds the own
    // promotion as its provider.
    CrossPromotionTest() { server.SetRemoteConfig(kOwnDocument); }

    // The catalogue on the asset host, with a picture for every icon and app picture it names.
    void Serve(const Json& catalogue) {
        // Every named picture gets a sound reply here, so a test that wants a bad one must set it
        // after this call. The defaults for missing lists let a catalogue leave out its icons or
        // apps.
        server.SetAsset(kCatalogue, {Reply::Kind::Ok, catalogue.dump(), 0});
        for (const Json& icon : catalogue.value("icon", Json::array()))
            server.SetAsset("remote_config/icon/" + Name(icon), {Reply::Kind::Ok, testsupport::PngPicture(96, 96), 0});
        for (const Json& app : catalogue.value("app", Json::array()))
            for (const Json& picture : app["portrait_pic"])
                server.SetAsset("remote_config/pic/" + Name(picture),
                                {Reply::Kind::Ok, testsupport::PngPicture(60, 100), 0});
    }
    // An icon or picture entry may carry a priority and an app id after its file name:
    // "two.png,1,com.maker.two" gives "two.png".
    static std::string Name(const Json& entry) { return platform::Split(entry.get<std::string>(), ',')[0]; }

    // A new start of the phone on the same data folder, with these packages installed.
    void Relaunch(const std::vector<std::string>& installed = {}) {
        // The old runtime is destroyed before the new one is built. Assigning directly would
        // construct the second while the first was still alive on the same data folder.
        runtime_.reset();
        platform::Runtime::Options options = PhoneOptions();
        options.deviceFile = device.path() + "/device.json";
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the runtime is given its path.
        std::ofstream(options.deviceFile) << Json{{"packages", installed}}.dump();
        runtime_ = std::make_unique<platform::Runtime>(options);
    }

    // The SDK started as the game's scene starts it, until the catalogue has been read and what it names is in.
    SelfAd& StartSdk() {
        // The canvas comes first because AdInit receives it as the parent for its windows. It is
        // created anew at each start, and root then points to the one of the current runtime.
        root = platform::GameObject::CreateRect("SdkCanvas", nullptr, {720, 1280});
        root->AddComponent<platform::Canvas>();
        platform::GameObject::Create("AdInit")->AddComponent<AdInit>(root);
        EXPECT_TRUE(StepUntil([] { return SelfAd::Instance()->inited(); })) << "the catalogue was not read";
        return *SelfAd::Instance();
    }
    // This waits for each icon, each portrait picture and the rewards board. An app without
    // pictures does not hold it up, but a single picture that can never load makes it fail, so
    // tests with bad pictures wait on request counts instead.
    bool AllLoaded(SelfAd& selfAd) {
        return StepUntil([&] {
            for (const auto& icon : selfAd.selfAdIconList)
                if (!icon->isLoaded) return false;
            for (const auto& app : selfAd.selfAdUnitList)
                for (const auto& picture : app->assetsPortrait)
                    if (!picture->isLoaded) return false;
            return AdRewardBoard::Instance()->inited();
        });
    }
    // The count covers the whole test, not the current start, so a test with several starts
    // compares against a total or a value noted earlier.
    int RequestsFor(const std::string& path) { return static_cast<int>(server.RequestsTo("/cdn/" + path).size()); }
    // A cache file is named by the MD5 sum of the complete URL, so two apps naming the same
    // picture share one file.
    std::string CacheFile(const std::string& path) {
        return dataDir() + "/" + TorvelUtils::Md5Sum(server.Url("/cdn/" + path));
    }
    // The cache files the data folder holds, whole or staged: their names start with an MD5 sum.
    std::vector<std::string> Downloads() {
        std::vector<std::string> names;
        // The first character that is not a lower-case hex digit must come at position 32 or
        // later. A bare sum has none and gives npos, which is larger than 32; a sum with a suffix
        // gives 32; a name such as "prefs.json" gives 0 and is left out.
        for (const auto& entry : fs::directory_iterator(dataDir()))
            if (const std::string name = entry.path().filename(); name.find_first_not_of("0123456789abcdef") >= 32)
                names.push_back(name);
        // A directory is listed in no particular order, so the names are sorted to be comparable
        // with an expected list.
        std::sort(names.begin(), names.end());
        return names;
    }

    static inline const Json kOwnDocument = {
        {"ad_provider", "own=1"}, {"ad_opts", "full_on=1"}, {"full_opts", "own_f=1"}};
    testsupport::TempDir device;
    platform::GameObject* root = nullptr;
};

// The first start fills the cache and the second must live off it. Request counts on the host tell
// the two apart, since the loaded state looks the same either way.
TEST_F(CrossPromotionTest, EverythingIsDownloadedOnceAndServedFromTheCacheAfterwards) {
    // Both apps show the same picture: it is fetched once for the two of them.
    Serve({{"show", "true"},
           {"icon", {"gift.png,1", "two.png,1,com.maker.two"}},
           {"app", {App("com.maker.one", {"shared.png", "one.png,2"}), App("com.maker.two", {"shared.png"})}}});
    Relaunch();
    SelfAd& selfAd = StartSdk();
    ASSERT_TRUE(AllLoaded(selfAd));
    for (const char* path : {kCatalogue, "remote_config/icon/gift.png", "remote_config/icon/two.png",
                             "remote_config/pic/shared.png", "remote_config/pic/one.png"})
        EXPECT_EQ(RequestsFor(path), 1) << path;
    // Both units must point to this one path, which shows that the second app was served by the
    // first one's download rather than by a copy.
    const std::string shared = CacheFile("remote_config/pic/shared.png");
    EXPECT_EQ(selfAd.selfAdUnitList[0]->assetsPortrait[0]->assetUrl, shared);
    EXPECT_EQ(selfAd.selfAdUnitList[1]->assetsPortrait[0]->assetUrl, shared);
    EXPECT_EQ(selfAd.selfAdIconList[1]->iconUrl, CacheFile("remote_config/icon/two.png"));
    // The four are two icons and two different pictures. The catalogue would make a fifth if it
    // were cached, and a staging file left behind would be counted too.
    EXPECT_EQ(Downloads().size(), 4u) << "four cache files and nothing half written";
    EXPECT_TRUE(selfAd.IsShowAd());

    Relaunch();
    SelfAd& again = StartSdk();
    ASSERT_TRUE(AllLoaded(again));
    // Totals run over both starts: the catalogue goes from 1 to 2, while the pictures stay at 1.
    EXPECT_EQ(RequestsFor(kCatalogue), 2) << "the catalogue is read at every start";
    EXPECT_EQ(RequestsFor("remote_config/pic/shared.png"), 1);
    EXPECT_EQ(RequestsFor("remote_config/icon/gift.png"), 1);
    EXPECT_TRUE(again.IsShowAd());
}

// One good app stands beside six bad ones, so the test shows both that bad pictures are refused
// and that they do not hold back the good one.
TEST_F(CrossPromotionTest, APictureThatIsNotWholeAndSoundIsNeverCached) {
    const std::string picture = testsupport::PngPicture(60, 100);
    struct Case {
        const char* name;
        Reply reply;
    };
    // Four of these replies arrive as successful ones or with a plausible body, so the transfer's
    // status alone cannot sort them out: text instead of a picture, a picture 5000 pixels wide,
    // and one lacking its last 20 bytes must be refused by their content.
    const Case cases[] = {
        {"text.png", {Reply::Kind::Ok, "<html>not found</html>", 0}},
        {"cut.png", {Reply::Kind::CutShort, picture, 0}},
        {"huge.png", {Reply::Kind::Huge, "", 0}},
        {"wide.png", {Reply::Kind::Ok, testsupport::PngPicture(5000, 1), 0}},
        {"broken.png", {Reply::Kind::Ok, picture.substr(0, picture.size() - 20), 0}},
        {"missing.png", {Reply::Kind::Fail, "", 0}},
    };
    // The good app comes first and the bad ones follow in the order of the table, so case i is
    // unit i + 1 further down.
    Json apps = {App("com.maker.good", {"good.png"})};
    for (const Case& c : cases) apps.push_back(App(std::string("com.maker.") + c.name, {c.name}));
    Serve({{"show", "true"}, {"icon", {"gift.png"}}, {"app", apps}});
    // Serve has just given these names sound pictures, so the bad replies must replace them
    // afterwards.
    for (const Case& c : cases) server.SetAsset(std::string("remote_config/pic/") + c.name, c.reply);
    Relaunch();
    SelfAd& selfAd = StartSdk();

    // Every bad picture is tried twice (one retry), then given up.
    ASSERT_TRUE(StepUntilAnswered([&] {
        for (const Case& c : cases)
            if (RequestsFor(std::string("remote_config/pic/") + c.name) < 2) return false;
        // Request counts say nothing about the good picture, so its presence in the cache is
        // awaited as well.
        return AssetDownloader::Instance().GetCachedAssetFilePath(server.Url("/cdn/remote_config/pic/good.png")) != "";
    }));
    // The extra half second gives a third attempt time to reach the host, which makes the count of
    // exactly 2 below an upper limit too.
    runtime().StepSeconds(0.5);
    for (const Case& c : cases) {
        EXPECT_EQ(RequestsFor(std::string("remote_config/pic/") + c.name), 2) << c.name;
        // The pointer difference is the index of the case: "text.png" is 0 and belongs to unit 1,
        // since unit 0 is the good app.
        EXPECT_FALSE(selfAd.selfAdUnitList[&c - cases + 1]->IsLoaded()) << c.name;
    }
    EXPECT_TRUE(selfAd.selfAdUnitList[0]->IsLoaded());
    // The expected names are sums of the full URLs, sorted the same way as Downloads sorts its
    // result.
    const std::vector<std::string> expected = [&] {
        std::vector<std::string> names{TorvelUtils::Md5Sum(server.Url("/cdn/remote_config/icon/gift.png")),
                                       TorvelUtils::Md5Sum(server.Url("/cdn/remote_config/pic/good.png"))};
        std::sort(names.begin(), names.end());
        return names;
    }();
    EXPECT_EQ(Downloads(), expected) << "only the sound pictures, and no partial or staging file";
    // All seven apps have priority 1. If an app without a loaded picture could be drawn, fifty
    // draws landing on the good one each time would be next to impossible.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(selfAd.GetAvaiableAd("interstitial", true)->assetName, "good.png");
}

// An unusable catalogue must leave the promotion and the rewards board off, yet whatever was read
// before the fault stays in the lists.
TEST_F(CrossPromotionTest, ACatalogueThatCannotBeReadLeavesCrossPromotionOffForTheRun) {
    const Json good = {{"show", "true"}, {"icon", {"gift.png"}}, {"app", {App("com.maker.one", {"one.png"})}}};
    const std::string text = good.dump();
    struct Case {
        const char* what;
        Reply reply;
        int iconsRead;
    };
    // The icon count shows how far reading got. A bad priority on the second icon keeps the first,
    // and a fault among the apps comes after the icons and keeps them too. A show member that is a
    // boolean instead of a text stops the reading before any icon.
    const Case cases[] = {
        {"empty", {Reply::Kind::Ok, "", 0}, 0},
        {"cut short in the middle", {Reply::Kind::Ok, text.substr(0, text.size() / 2), 0}, 0},
        {"longer than a megabyte", {Reply::Kind::Ok, std::string(1100000, ' ') + text, 0}, 0},
        {"no object", {Reply::Kind::Ok, "[1, 2]", 0}, 0},
        {"icons not a list", {Reply::Kind::Ok, R"({"show": "true", "icon": "gift.png"})", 0}, 0},
        {"a priority that is no number",
         {Reply::Kind::Ok, R"({"show": "true", "icon": ["gift.png,2", "other.png,x"], "app": []})", 0},
         1},
        {"an app member of the wrong type",
         {Reply::Kind::Ok, R"({"show": "true", "icon": ["gift.png"], "app": [{"id": "a", "priority": "3"}]})", 0},
         1},
        {"shown off", {Reply::Kind::Ok, R"({"show": "false", "icon": ["gift.png"], "app": []})", 0}, 1},
        {"show of the wrong type", {Reply::Kind::Ok, R"({"show": true, "icon": ["gift.png"]})", 0}, 0},
    };
    server.SetAsset("remote_config/icon/gift.png", {Reply::Kind::Ok, testsupport::PngPicture(96, 96), 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetAsset(kCatalogue, c.reply);
        // Requests of the earlier cases are still in the total, so each case measures from here.
        const int before = RequestsFor(kCatalogue);
        Relaunch();
        // StartSdk cannot be used, as it waits for the catalogue to be read successfully, which
        // must not happen in any of these cases.
        root = platform::GameObject::CreateRect("SdkCanvas", nullptr, {720, 1280});
        platform::GameObject::Create("AdInit")->AddComponent<AdInit>(root);
        // A catalogue that is too long fails like a broken download: three retries.
        const int tries = std::string_view(c.what).starts_with("longer") ? 4 : 1;
        ASSERT_TRUE(StepUntilAnswered([&] { return RequestsFor(kCatalogue) == before + tries; }));
        // The host counts a request when it arrives, before the phone has dealt with the reply.
        // The extra time lets that happen, and would also let a wrongly accepted catalogue take
        // effect before the checks.
        runtime().StepSeconds(0.5);
        SelfAd& selfAd = *SelfAd::Instance();
        EXPECT_FALSE(selfAd.inited());
        EXPECT_FALSE(selfAd.IsShowAd());
        EXPECT_EQ(static_cast<int>(selfAd.selfAdIconList.size()), c.iconsRead);
        EXPECT_FALSE(AdSdk::Instance()->IsShowRewardBoard());
    }
}

TEST_F(CrossPromotionTest, DrawsFollowThePrioritiesAndTheTapTargetCarriesTheCampaign) {
    // The app of "orphan.png" has no picture that loads: its icon is never drawn for the gift.
    Serve({{"show", "true"},
           {"icon", {"three.png,3", "one.png,1", "orphan.png,50,com.maker.none"}},
           {"app", {App("com.maker.one", {"poster.png"}), App("com.maker.none", {})}}});
    Relaunch();
    SelfAd& selfAd = StartSdk();
    ASSERT_TRUE(AllLoaded(selfAd));
    std::map<std::string, int> drawn;
    // Only the icons with priorities 3 and 1 take part, so "three.png" should come up in 3 / (3 +
    // 1) = 0.75 of the draws. The spread over 4000 draws is about 0.007, so a tolerance of 0.03
    // leaves room for chance but not for a wrong weight.
    for (int i = 0; i < 4000; ++i) drawn[selfAd.GetRandomIcon("", true)->icon] += 1;
    EXPECT_EQ(drawn.count("orphan.png"), 0u);
    EXPECT_NEAR(drawn["three.png"] / 4000.0, 0.75, 0.03);
    // With false as second argument the icon need not belong to an app that can be shown, so the
    // same icon that was never drawn above is found by its app id.
    EXPECT_EQ(selfAd.GetRandomIcon("com.maker.none", false)->icon, "orphan.png") << "the board asks without a unit";

    const std::string app = platform::Runtime::Current().device().appIdentifier();
    // The referrer is one parameter of the store link, so its inner separators are escaped: %3D
    // for the equals sign, %26 for the ampersand and %2C for the comma. The campaign names the
    // picture first and then the place that showed it.
    EXPECT_EQ(selfAd.GetAvaiableAd("quit", true)->url, "market://details?id=com.maker.one&referrer=utm_source%3D" +
                                                           platform::EscapeUriData(app) +
                                                           "%26utm_campaign%3Dposter.png%2Cquit");
    // Only the icon's file name is set, without an app id. The campaign then ends with that name
    // where a plain place such as "quit" would stand.
    SelfAdIconData icon;
    icon.icon = "three.png";
    EXPECT_TRUE(selfAd.GetAvaiableAd(icon, true)->url.ends_with("%26utm_campaign%3Dposter.png%2Cthree.png"));
}

// The interstitial dialog on the SDK's canvas, with its picture loaded.
SelfAdInterstitial* ShownInterstitial(platform::GameObject* root) {
    // A window that does not exist and one that is inactive both give null, so the function can be
    // polled until the dialog appears.
    platform::GameObject* window = root->FindDeep(SelfAdInterstitial::TEMPLATE);
    return window && window->activeSelf() ? window->GetComponent<SelfAdInterstitial>() : nullptr;
}

TEST_F(CrossPromotionTest, TheFrontControllerShowsTheOwnInterstitialWhoseTapOpensTheStoreAndWhoseCloseEndsIt) {
    Serve({{"show", "true"}, {"icon", {"gift.png"}}, {"app", {App("com.maker.one", {"poster.png"})}}});
    Relaunch();
    SelfAd& selfAd = StartSdk();
    ASSERT_TRUE(AllLoaded(selfAd));
    std::vector<AdEvent> events;
    // The listener is added before the ad is asked for, so the opening event cannot be missed.
    PubSub::AddListener<AdBase*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT,
                                          Callback<AdBase*, AdEvent>(this, [&](AdBase* adapter, AdEvent event) {
                                              // The message carries events of whichever adapter
                                              // raised them, so those of others are dropped by
                                              // name.
                                              if (adapter->ToString() == "own") events.push_back(event);
                                          }));

    AdSdk::Instance()->ShowInterstitial();
    ASSERT_TRUE(StepUntil([&] { return ShownInterstitial(root) != nullptr; }));
    SelfAdInterstitial* window = ShownInterstitial(root);
    platform::GameObject* picture = window->gameObject().FindDeep("Picture");
    ASSERT_NE(picture->GetComponent<platform::Image>()->sprite(), nullptr) << "the downloaded picture is shown";
    EXPECT_TRUE(window->gameObject().FindDeep("CloseButton")->activeInHierarchy());
    EXPECT_FALSE(window->gameObject().FindDeep("Tag")->activeInHierarchy());

    // The tap opens the store once and leaves the window up; closing is a separate step below.
    picture->GetComponent<platform::ClickTrigger>()->onClick().Invoke();
    ASSERT_EQ(runtime().urlOpener().opened().size(), 1u);
    EXPECT_TRUE(runtime().urlOpener().opened()[0].starts_with("market://details?id=com.maker.one&referrer="));

    // The window closes on the Back key and is destroyed, so the pointers to it and its picture
    // must not be used after these two frames. The check looks it up from the root again.
    runtime().input().InjectKey("AC Back");
    runtime().Step();
    runtime().Step();
    EXPECT_EQ(root->FindDeep(SelfAdInterstitial::TEMPLATE), nullptr) << "destroyed when closed";
    // Counting at the end covers the tap as well: neither it nor the closing may raise a second
    // opening or closing event.
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::ad_will_open), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::ad_closed), 1);
}

TEST_F(CrossPromotionTest, APictureDamagedInTheCacheShowsTheDialogWithoutIt) {
    Serve({{"show", "true"}, {"icon", {"gift.png"}}, {"app", {App("com.maker.one", {"poster.png"})}}});
    Relaunch();
    ASSERT_TRUE(AllLoaded(StartSdk()));
    // The file keeps its name and loses its content, so a check for mere presence still finds it.
    // The stream closes with the statement, before the phone starts again.
    std::ofstream(CacheFile("remote_config/pic/poster.png"), std::ios::trunc) << "damaged";

    Relaunch();
    SelfAd& selfAd = StartSdk();
    // Loading still counts as done, because a file under the right name is enough for it. The
    // damage comes to light only when the dialog decodes the picture.
    ASSERT_TRUE(AllLoaded(selfAd));
    AdSdk::Instance()->ShowQuit();
    ASSERT_TRUE(StepUntil([&] { return AdSdk::Instance()->IsShowingQuitDialog(); }));
    platform::GameObject* quit = root->FindDeep("UIAdQuit");
    // The picture stays empty while the exit remains usable, so a damaged file cannot trap the
    // player in the dialog.
    EXPECT_EQ(quit->FindDeep("Picture")->GetComponent<platform::Image>()->sprite(), nullptr);
    EXPECT_TRUE(quit->FindDeep("ExitButton")->activeInHierarchy());
    EXPECT_EQ(RequestsFor("remote_config/pic/poster.png"), 1) << "a cache file is never fetched again";
}

// The same window offers two ways on: the picture leads to the store, and the button leaves the
// app.
TEST_F(CrossPromotionTest, TheQuitWindowCarriesThePromotionAndItsExitSendsTheAppToTheBackground) {
    Serve({{"show", "true"}, {"icon", {"gift.png"}}, {"app", {App("com.maker.one", {"poster.png"})}}});
    Relaunch();
    ASSERT_TRUE(AllLoaded(StartSdk()));
    AdSdk::Instance()->ShowQuit();
    ASSERT_TRUE(StepUntil([&] { return AdSdk::Instance()->IsShowingQuitDialog(); }));
    platform::GameObject* quit = root->FindDeep("UIAdQuit");
    platform::GameObject* picture = quit->FindDeep("Picture");
    ASSERT_NE(picture->GetComponent<platform::Image>()->sprite(), nullptr);
    runtime().Step();
    // Not a check: `make screenshots` keeps a picture of the window.
    if (const char* folder = std::getenv("SPIDER_SCREENSHOTS"))
        runtime().renderer()->SaveScreenshot(std::string(folder) + "/phone-quit-promotion.png");

    picture->GetComponent<platform::ClickTrigger>()->onClick().Invoke();
    ASSERT_EQ(runtime().urlOpener().opened().size(), 1u);
    // The campaign ends with the place "quit", so a tap here can be told from one on the
    // interstitial or the gift.
    EXPECT_TRUE(runtime().urlOpener().opened()[0].ends_with("%2Cquit"));
    // The app is in the background as soon as the click returns, with no frame in between; the
    // window is looked for one frame later.
    quit->FindDeep("ExitButton")->GetComponent<platform::Button>()->onClick().Invoke();
    EXPECT_TRUE(runtime().inBackground());
    runtime().Step();
    EXPECT_EQ(root->FindDeep("UIAdQuit"), nullptr) << "made for one showing";
}

TEST_F(CrossPromotionTest, WithoutAPromotionToShowTheQuitWindowIsThePlainOne) {
    Serve({{"show", "true"}, {"icon", {"gift.png"}}, {"app", {App("com.maker.one", {"poster.png"})}}});
    // This follows Serve so that it replaces the sound picture, leaving the only app with nothing
    // to show.
    server.SetAsset("remote_config/pic/poster.png", {Reply::Kind::Fail, "", 0});
    Relaunch();
    // AllLoaded is left out because it waits for each picture, and this one never arrives.
    StartSdk();
    ASSERT_TRUE(StepUntilAnswered([&] { return RequestsFor("remote_config/pic/poster.png") == 2; })) << "one retry";
    // The second request has reached the host, but its failure may not have been handled yet; a
    // few frames give the phone time for that.
    runtime().StepFrames(5);
    AdSdk::Instance()->ShowQuit();
    runtime().Step();
    EXPECT_EQ(root->FindDeep("UIAdQuit"), nullptr) << "no app has a picture to show";
    platform::GameObject* quit = root->FindDeep("UIQuitWindow");
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(quit->activeInHierarchy());
    quit->FindDeep("ExitButton")->GetComponent<platform::Button>()->onClick().Invoke();
    EXPECT_TRUE(runtime().inBackground());
    runtime().StepFrames(2);
    EXPECT_EQ(root->FindDeep("UIQuitWindow"), nullptr) << "made for one showing, as the promotion's is";
}

TEST_F(CrossPromotionTest, TheGiftShowsAnIconOfAShowableAppAndItsTapOpensThatAppsInterstitial) {
    // The orphan icon outweighs the other by 100 to 1. If its app, which has no picture, were not
    // ruled out, it would be drawn about 99 times in 100 and the check on the icon would fail.
    Serve({{"show", "true"},
           {"icon", {"gift.png,1,com.maker.one", "orphan.png,100,com.maker.none"}},
           {"app", {App("com.maker.one", {"poster.png"}), App("com.maker.none", {})}}});
    Relaunch();
    SelfAd& selfAd = StartSdk();
    ASSERT_TRUE(AllLoaded(selfAd));
    UIGiftIcon* icon = UIGiftIcon::Create(root);
    platform::GameObject* gift = icon->gameObject().FindDeep("GiftButton");
    icon->OpIcon();
    ASSERT_TRUE(StepUntil([&] { return gift->activeInHierarchy(); }));
    // The sprite's name is the path it was loaded from. Comparing the files themselves avoids
    // depending on how the two paths are spelled.
    EXPECT_TRUE(fs::equivalent(gift->GetComponent<platform::Image>()->sprite()->name,
                               CacheFile("remote_config/icon/gift.png")))
        << "the icon of the app that can be shown";

    // The gift hides in landscape and comes back in portrait without OpIcon being called again.
    Messenger::Broadcast(TorvelGame::MsgType::UI_LAYOUT_CHANGED, TorvelGame::MyOrientation::Landscape);
    EXPECT_FALSE(gift->activeInHierarchy());
    Messenger::Broadcast(TorvelGame::MsgType::UI_LAYOUT_CHANGED, TorvelGame::MyOrientation::Portrait);
    EXPECT_TRUE(gift->activeInHierarchy());

    gift->GetComponent<platform::Button>()->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return ShownInterstitial(root) != nullptr; }));
    // The campaign ends with the icon's file name, which shows that the interstitial was opened
    // through this gift and not by a general request.
    EXPECT_TRUE(ShownInterstitial(root)->adUnit->url.ends_with("%26utm_campaign%3Dposter.png%2Cgift.png"));
}

// The stored offers by app id.
std::map<std::string, AdRewardSave> StoredOffers() {
    // Offers are copied out by app id, so tests need not know their order. Looking up an id that
    // is absent adds a default offer instead of failing, so the size is checked on the stored list
    // itself.
    std::map<std::string, AdRewardSave> offers;
    for (const AdRewardSave& offer : *AdRewardBoard::Instance()->adRewardSave) offers[offer.appId] = offer;
    return offers;
}

// Three starts are compared: a first one without stored offers, one with a paid offer and a new
// app, and one with an unreadable list.
TEST_F(CrossPromotionTest, TheRewardsBoardIsBuiltAtEveryStartAndRemembersPaidRewards) {
    Serve({{"show", "true"},
           {"icon", {"one.png,1,com.maker.one", "two.png,1,com.maker.two"}},
           {"app", {App("com.maker.one", {"p1.png"}), App("com.maker.two", {"p2.png"}, 1, 25)}}});
    Relaunch({"com.maker.two"});
    ASSERT_TRUE(AllLoaded(StartSdk()));
    EXPECT_TRUE(AdSdk::Instance()->IsShowRewardBoard());
    AdRewardBoard& board = *AdRewardBoard::Instance();
    ASSERT_EQ(board.adRewardSave->size(), 2u);
    // With nothing stored yet the offers keep the catalogue's order, so the second app is at index
    // 1.
    const AdRewardSave& two = (*board.adRewardSave)[1];
    EXPECT_EQ(two.appId, "com.maker.two");
    EXPECT_EQ(two.state, AdRewardSave::APP_STATE_INSTALLED);
    EXPECT_EQ(two.reward, 25);
    // The board's link has its source and campaign as plain parameters, not wrapped in an escaped
    // referrer like the links of the dialogs.
    EXPECT_EQ(two.url, "market://details?id=com.maker.two&utm_source=" + runtime().device().appIdentifier() +
                           "&utm_campaign=more");
    EXPECT_EQ((*board.adRewardSave)[0].state, AdRewardSave::APP_STATE_NOT_INTALL);
    // A paid offer disappears from the list meant for display but stays stored, which is what lets
    // the next start know it was paid.
    board.SetRewardGot("com.maker.two");
    ASSERT_EQ(board.GetAdRewardList().size(), 1u);
    EXPECT_EQ(board.GetAdRewardList()[0].appId, "com.maker.one");

    // A later start: a third app comes first, the known ones keep their states.
    Serve({{"show", "true"},
           {"icon", {"one.png,1,com.maker.one", "two.png,1,com.maker.two"}},
           {"app", {App("com.maker.one", {"p1.png"}), App("com.maker.two", {"p2.png"}), App("com.maker.three", {})}}});
    Relaunch({"com.maker.one", "com.maker.two"});
    ASSERT_TRUE(AllLoaded(StartSdk()));
    std::vector<std::string> order;
    for (const AdRewardSave& offer : *AdRewardBoard::Instance()->adRewardSave) order.push_back(offer.appId);
    // The new app goes ahead of the stored ones, and those two keep their order between them.
    EXPECT_EQ(order, (std::vector<std::string>{"com.maker.three", "com.maker.one", "com.maker.two"}));
    std::map<std::string, AdRewardSave> offers = StoredOffers();
    EXPECT_EQ(offers["com.maker.one"].state, AdRewardSave::APP_STATE_INSTALLED) << "found installed at the start";
    // The app is still installed at this start, yet its state does not fall back to installed;
    // otherwise the same reward could be collected again.
    EXPECT_EQ(offers["com.maker.two"].state, AdRewardSave::APP_STATE_REWARED);
    EXPECT_EQ(offers["com.maker.one"].icon, CacheFile("remote_config/icon/one.png"));
    EXPECT_EQ(offers["com.maker.three"].icon, "") << "no icon names that app";

    // A stored list that cannot be read is replaced by a fresh one.
    runtime().prefs().SetString(AdRewardBoard::SAVE_KEY, "[{\"appId\": 5");
    Relaunch();
    ASSERT_TRUE(AllLoaded(StartSdk()));
    // All three apps of the catalogue are offered again, so an unreadable list does not leave the
    // board empty.
    EXPECT_EQ(AdRewardBoard::Instance()->adRewardSave->size(), 3u);
    // The record of the payment was in the lost list. With no packages installed at this start,
    // the app begins again as not installed.
    EXPECT_EQ(StoredOffers()["com.maker.two"].state, AdRewardSave::APP_STATE_NOT_INTALL);
}

}  // namespace
}  // namespace TorvelSDK
