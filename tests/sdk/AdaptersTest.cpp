// The AdMob and Audience Network adapters against the simulated phone's ad networks: retry limits,
// non-personalised requests and when a reward is reported.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "sdk/ads/AdAdmob.h"
#include "sdk/ads/AdFacebook.h"
#include "tests/sdk/PhoneFixture.h"
#include "tests/sdk/SdkDocument.h"

namespace TorvelSDK {
namespace {

using AdUnit = testsupport::SdkServer::AdUnit;

class AdaptersTest : public sdktest::PhoneFixture {
protected:
    // An adapter started on a document that turns every kind on with weight 1 and names its units after
    // the kind ("admob-f", "fb-v", ...).
    template <class Adapter>
    Adapter& Start(bool agreement = true) {
        // A throwaway adapter supplies the name that prefixes the document's keys, so one template
        // serves both networks.
        const std::string name = Adapter().ToString();
        AdSdk& sdk = sdktest::SdkWithDocument(
            {{"ad_provider", name + "=1"},
             {"ad_opts", "full_on=1;rewardedvideo_on=1"},
             {"full_opts", name + "_f=1"},
             {"video_opts", name + "_v=1"},
             {name + "_ids", name + "_f=" + name + "-f;" + name + "_v=" + name + "-v"}});
        // The reference is taken before ownership moves to the SDK. The adapter itself stays where
        // it is on the heap, so the reference remains usable while the SDK keeps it.
        auto adapter = std::make_unique<Adapter>();
        Adapter& made = *adapter;
        // Events of all adapters started in a test go into the one list, without telling which
        // adapter sent them.
        made.Init(nullptr, sdk.adConfig.get(), agreement,
                  [this](AdBase*, AdEvent event) { events.push_back(AdEventName(event)); });
        sdk.AddAdapter(std::move(adapter));
        return made;
    }

    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    // Presses the first active AdClose button found under the scene's roots. Finding none fails
    // the test but does not stop it.
    void ClickClose() {
        for (auto& root : runtime().scene().roots())
            if (platform::GameObject* close = root->FindDeep("AdClose"); close && close->activeInHierarchy()) {
                close->GetComponent<platform::Button>()->onClick().Invoke();
                return;
            }
        ADD_FAILURE() << "no ad on screen";
    }

    std::vector<std::string> events;
};

TEST_F(AdaptersTest, ThreeFailedLoadsInARowStopTheRetriesUntilTheNextReadinessCheck) {
    server.SetAdUnit("admob-f", {AdUnit::Kind::Fail, 0, {}});
    AdAdmob& admob = Start<AdAdmob>();
    ASSERT_TRUE(StepUntil([&] { return admob.interstitialFailedTimes == 3; }));
    // Time for a fourth request to show up if the retries had not stopped.
    runtime().StepSeconds(0.5);
    // Counts interstitial requests alone, because the adapter may ask the same address for
    // rewarded videos too.
    auto interstitialRequests = [&] {
        int n = 0;
        for (const auto& request : server.RequestsTo("/ad")) n += request.query.at("format") == "interstitial";
        return n;
    };
    EXPECT_EQ(interstitialRequests(), 3);
    EXPECT_EQ(Count("interstitial_failed"), 3);
    // This query also has an effect: with nothing loaded it starts another load. That load fails
    // as well, which takes the counter from 3 to 4 below.
    EXPECT_FALSE(admob.IsInterstitalLoaded());
    ASSERT_TRUE(StepUntil([&] { return admob.interstitialFailedTimes == 4; })) << "the check loads again";
    EXPECT_EQ(interstitialRequests(), 4);
}

TEST_F(AdaptersTest, WithoutTheAgreementAdMobAsksForNonPersonalisedAdsAndAudienceNetworkAsBefore) {
    AdAdmob& admob = Start<AdAdmob>(false);
    AdFacebook& facebook = Start<AdFacebook>(false);
    // Waits for answers, so that the server has requests on record before the loop below looks
    // through them.
    ASSERT_TRUE(StepUntil([&] { return Count("interstitial_failed") >= 2; }));  // unset units do not fill
    (void)admob;
    (void)facebook;
    for (const auto& request : server.RequestsTo("/ad")) {
        const bool fromAdMob = request.query.at("network") == "AdMob";
        // A request without the npa parameter counts as an empty value, which is what Audience
        // Network must send even though the agreement is missing.
        EXPECT_EQ(request.query.count("npa") ? request.query.at("npa") : "", fromAdMob ? "1" : "")
            << request.query.at("network");
    }
}

TEST_F(AdaptersTest, AnAdMobRewardThatArrivesAfterTheCloseIsReportedOnce) {
    server.SetAdUnit("admob-v", {AdUnit::Kind::Fill, 0, {{"seconds", 1}, {"rewardAfterClose", true}}});
    AdAdmob& admob = Start<AdAdmob>();
    ASSERT_TRUE(StepUntil([&] { return admob.rewardedAd != nullptr; }));
    admob.ShowRewardedVideo();
    // Runs past the end of the one-second video, so the reward is held back by the close alone.
    runtime().StepSeconds(1.5);
    EXPECT_EQ(Count("rewardvideo_finished"), 0) << "not before the close";
    ClickClose();
    // Checked straight after the click with no frame in between. The count must be exactly 1,
    // although the reward and the close are separate events.
    EXPECT_EQ(Count("rewardvideo_finished"), 1);
    EXPECT_EQ(Count("rewardvideo_closed"), 1);
}

TEST_F(AdaptersTest, AnAudienceNetworkVideoClosedBeforeItsEndEarnsNothing) {
    server.SetAdUnit("fb-v", {AdUnit::Kind::Fill, 0, {{"seconds", 5}}});
    AdFacebook& facebook = Start<AdFacebook>();
    ASSERT_TRUE(StepUntil([&] { return facebook.IsVideoLoaded(); }));
    facebook.ShowRewardedVideo();
    // One second into a five-second video, well before the reward is earned.
    runtime().StepSeconds(1);
    ClickClose();
    EXPECT_EQ(Count("rewardvideo_closed"), 1);
    EXPECT_EQ(Count("ad_closed"), 1);
    EXPECT_EQ(Count("rewardvideo_finished"), 0);
}

}  // namespace
}  // namespace TorvelSDK
