/*
 * Drives Audience Network banners, interstitials and rewarded videos. Each Request method builds a
 * new ad object, attaches handlers and only then starts the load; the handlers keep the loaded
 * flags and failure counts up to date and report through SafeCallback. The Show methods do nothing
 * until the matching flag is set. A failed load is retried at once, up to a limit, and full-screen
 * ads load their successor when they close.
 */
#include "sdk/ads/AdFacebook.h"

#include "analytics/TorvelUtils.h"
#include "platform/Log.h"
#include "sdk/config/Config.h"

namespace TorvelSDK {

using namespace platform::phone::audience;

void AdFacebook::RequestBanner() {
    if (idBanner.empty()) {
        TorvelUtils::Log("AdSdk Facebook RequestBanner banner id = null");
        return;
    }
    // The old view is disposed before the assignment below destroys its wrapper.
    if (bannerAd && bannerAd->IsValid()) bannerAd->Dispose();
    bannerLoaded = false;
    // Stays true through the retries, so LoadBannerAgain cannot start a second request while one
    // is under way.
    bannerRequesting = true;
    bannerAd = std::make_unique<AdView>(idBanner, AdSize::BANNER_HEIGHT_50);
    bannerAd->Register(goParent);
    // The handlers capture this and use the members, so the adapter must still exist whenever one
    // of them runs.
    bannerAd->AdViewDidLoad = [this] {
        bannerRequesting = false;
        TorvelUtils::Log("AdSdk Facebook Ad view loaded.");
        bannerFailedTimes = 0;
        bannerLoaded = true;
        SafeCallback(AdEvent::banner_loaded);
    };
    bannerAd->AdViewDidFailWithError = [this](const std::string& error) {
        TorvelUtils::Log("AdSdk Facebook Ad view failed to load with error: " + error);
        bannerFailedTimes += 1;
        // Failures 1 and 2 load again and the third gives up, which makes three attempts in a row.
        // Only a successful load or Init clears the count.
        if (bannerFailedTimes > 2) {
            bannerRequesting = false;
        } else {
            bannerAd->LoadAd();
        }
        SafeCallback(AdEvent::banner_failed);
    };
    bannerAd->LoadAd();
}

void AdFacebook::ShowBanner() {
    if (!bannerLoaded || !bannerAd) return;
    bannerAd->Show(Config::Current().BANNER_POSITION == 1 ? AdPosition::TOP : AdPosition::BOTTOM);
}

// A disposed view cannot be shown again, so the flag drops first and a replacement is requested
// straight away. ShowBanner does nothing until that one has loaded.
void AdFacebook::HideBanner() {
    if (!bannerAd) return;
    bannerLoaded = false;
    bannerAd->Dispose();
    RequestBanner();
}

void AdFacebook::LoadBannerAgain() {
    if (!bannerRequesting) RequestBanner();
}

void AdFacebook::RequestInterstitial() {
    if (idInterstitail.empty()) {
        TorvelUtils::Log("Facebook RequestBanner interstitail id = null");
        return;
    }
    if (interstitialAd && interstitialAd->IsValid()) interstitialAd->Dispose();
    interstitialAd = std::make_unique<InterstitialAd>(idInterstitail);
    interstitialAd->Register(goParent);
    interstitialAd->InterstitialAdDidLoad = [this] {
        platform::LogInfo("Facebook Interstitial ad loaded.");
        interstitialFailedTimes = 0;
        interstitialLoaded = true;
        SafeCallback(AdEvent::interstitial_loaded);
    };
    interstitialAd->InterstitialAdDidFailWithError = [this](const std::string& error) {
        platform::LogInfo("Facebook Interstitial ad failed to load with error: " + error);
        interstitialLoaded = false;
        interstitialFailedTimes += 1;
        // Same limit as for the banner: the first two failures reload, the third only reports.
        if (interstitialFailedTimes <= 2) interstitialAd->LoadAd();
        SafeCallback(AdEvent::interstitial_failed);
    };
    interstitialAd->InterstitialAdDidClick = [] { platform::LogInfo("Facebook Interstitial ad clicked."); };
    // Reports the specific event first and the general ad_closed second, then loads the next
    // interstitial into the same object.
    interstitialAd->InterstitialAdDidClose = [this] {
        platform::LogInfo("Facebook Interstitial ad close.");
        SafeCallback(AdEvent::interstitial_closed);
        SafeCallback(AdEvent::ad_closed);
        interstitialAd->LoadAd();
    };
    interstitialAd->LoadAd();
}

void AdFacebook::ShowInterstitial() {
    if (!interstitialLoaded || !interstitialAd) return;
    SafeCallback(AdEvent::ad_will_open);
    interstitialAd->Show();
    // One load serves one showing; the flag returns when the load started on closing succeeds.
    interstitialLoaded = false;
}

void AdFacebook::RequestVideo() {
    if (idVideo.empty()) return;
    if (rewardedVideoAd && rewardedVideoAd->IsValid()) rewardedVideoAd->Dispose();
    rewardedVideoAd = std::make_unique<RewardedVideoAd>(idVideo);
    rewardedVideoAd->Register(goParent);
    rewardedVideoAd->RewardedVideoAdDidLoad = [this] {
        rewardVideoFailedTimes = 0;
        videoLoaded = true;
        platform::LogInfo("Facebook RewardedVideo loaded. Click show to present!");
        SafeCallback(AdEvent::rewardvideo_loaded);
    };
    rewardedVideoAd->RewardedVideoAdDidFailWithError = [this](const std::string& error) {
        platform::LogInfo("Facebook RewardedVideo failed. error: " + error);
        rewardVideoFailedTimes += 1;
        if (rewardVideoFailedTimes <= 2) rewardedVideoAd->LoadAd();
        SafeCallback(AdEvent::rewardvideo_failed);
    };
    // The impression, not ShowRewardedVideo, marks the loaded video as used up and starts loading
    // the next.
    rewardedVideoAd->RewardedVideoAdWillLogImpression = [this] {
        platform::LogInfo("Facebook RewardedVideo ad logged impression.");
        videoLoaded = false;
        rewardedVideoAd->LoadAd();
    };
    rewardedVideoAd->RewardedVideoAdDidClick = [] { platform::LogInfo("Facebook RewardedVideo ad clicked."); };
    // This is the event on which AdSdk pays out the reward; closing the video alone does not pay.
    rewardedVideoAd->RewardedVideoAdComplete = [this] {
        platform::LogInfo("Facebook RewardedVideo ad completed.");
        SafeCallback(AdEvent::rewardvideo_finished);
    };
    rewardedVideoAd->RewardedVideoAdDidClose = [this] {
        platform::LogInfo("Facebook RewardedVideo ad closed.");
        SafeCallback(AdEvent::rewardvideo_closed);
        SafeCallback(AdEvent::ad_closed);
        rewardedVideoAd->LoadAd();
    };
    rewardedVideoAd->LoadAd();
}

void AdFacebook::ShowRewardedVideo() {
    if (!videoLoaded || !rewardedVideoAd) return;
    SafeCallback(AdEvent::ad_will_open);
    rewardedVideoAd->Show();
}

void AdFacebook::AddTestDevice(const std::string& deviceId) { AdSettings::AddTestDevice(deviceId); }

}  // namespace TorvelSDK
