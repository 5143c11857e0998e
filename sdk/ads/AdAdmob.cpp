/*
 * Loads and shows AdMob banners, interstitials and rewarded videos, and reports what happens to
 * them as AdEvent values through SafeCallback. Each kind has its own request method, which drops
 * the ad held before and starts a load that ends later in a callback. Full-screen ads get their
 * event handlers once loaded, and closing one requests the next. The failure counters limit
 * retries in a row and go back to zero only when a load succeeds.
 */
#include "sdk/ads/AdAdmob.h"

#include "analytics/TorvelUtils.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "sdk/config/Config.h"
#include "sdk/startup/AdInit.h"

namespace TorvelSDK {

using namespace platform::phone::admob;

// Without consent the request carries npa=1, AdMob's sign for non-personalized ads. Each load
// builds a new request, so a change of consent counts from the next load on.
AdRequest AdAdmob::CreateRequest() const {
    AdRequest request;
    if (!gdprAgreeState) request.extras["npa"] = "1";
    return request;
}

void AdAdmob::RequestBanner() {
    // Stays set until a load succeeds or the retries run out, and keeps LoadBannerAgain from
    // starting a second load meanwhile.
    bannerRequesting = true;
    bannerView.reset();
    // Overwrites the configured id, so the test unit stays in place for later requests too.
    if (AdInit::forTest()) idBanner = TEST_BANNER;
    platform::LogInfo("Admob banner id" + idBanner);
    // Only 1 means the top; any other value puts the banner at the bottom.
    const AdPosition position = Config::Current().BANNER_POSITION == 1 ? AdPosition::Top : AdPosition::Bottom;
    bannerView = std::make_unique<BannerView>(idBanner, position);
    bannerView->OnBannerAdLoaded = [this] {
        bannerRequesting = false;
        bannerFailedTimes = 0;
        bannerLoaded = true;
        // Each successful load hides the view, a repeated one too, so a banner comes into sight
        // only through ShowBanner.
        bannerView->Hide();
        SafeCallback(AdEvent::banner_loaded);
    };
    bannerView->OnBannerAdLoadFailed = [this](const AdError& error) {
        TorvelUtils::Log("AdSdk RequestBanner OnAdFailedToLoad error: " + error.message +
                         ", bannerFailedTimes: " + std::to_string(bannerFailedTimes) + ", maxRetryTimes: 3");
        bannerFailedTimes += 1;
        // Failures one and two load again and the third stops, which makes three attempts. The
        // count then stays at 3, so a later LoadBannerAgain gets a single attempt unless it
        // succeeds.
        if (bannerFailedTimes > 2) {
            bannerRequesting = false;
        } else {
            LoadBanner();
        }
        // Sent for each failed attempt, also when another load has just been started.
        SafeCallback(AdEvent::banner_failed);
    };
    // The load starts only after both handlers are set, so that neither outcome is missed.
    LoadBanner();
}

void AdAdmob::LoadBanner() { bannerView->LoadAd(CreateRequest()); }

void AdAdmob::LoadBannerAgain() {
    // Needs the view made by RequestBanner and reuses it with its handlers; without one, or during
    // a load, the call does nothing.
    if (bannerRequesting || !bannerView) return;
    bannerRequesting = true;
    LoadBanner();
}

void AdAdmob::ShowBanner() {
    if (bannerLoaded && bannerView) bannerView->Show();
}

void AdAdmob::HideBanner() {
    // Leaves bannerLoaded as it is, so the same banner can be shown again without a new load.
    if (bannerView) bannerView->Hide();
}

void AdAdmob::RequestInterstitial() {
    // The ad is shared, so letting go of this pointer alone need not end it; it is destroyed
    // explicitly first.
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    if (AdInit::forTest()) idInterstitail = TEST_INTERSTITIAL;
    InterstitialAd::Load(idInterstitail, CreateRequest(),
                         [this](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                             // A missing ad counts as a failure even without an error, hence the
                             // substitute text below.
                             if (!ad || error) {
                                 const std::string message = error ? error->message : "no ad";
                                 TorvelUtils::Log("AdSdk Admob interstitial OnAdFailedToLoad error: " + message +
                                                  ", interstitialFailedTimes: " +
                                                  std::to_string(interstitialFailedTimes) + ", maxRetryTimes: 3");
                                 interstitialLoaded = false;
                                 interstitialFailedTimes += 1;
                                 // Counts 1 and 2 load again and 3 gives up. After that each
                                 // outside request gets one try, as the count is already past 2,
                                 // until a load succeeds.
                                 if (interstitialFailedTimes <= 2) RequestInterstitial();
                                 SafeCallback(AdEvent::interstitial_failed);
                                 return;
                             }
                             TorvelUtils::Log("AdSdk Admob interstitial OnAdLoaded");
                             interstitialFailedTimes = 0;
                             interstitialLoaded = true;
                             interstitial = std::move(ad);
                             // Works on the member, so it has to follow the move, and it precedes
                             // the loaded event so that a listener showing the ad at once finds
                             // the handlers in place.
                             AttachInterstitialCallbacks();
                             SafeCallback(AdEvent::interstitial_loaded);
                         });
}

void AdAdmob::AttachInterstitialCallbacks() {
    interstitial->OnAdPaid = [] {};
    interstitial->OnAdImpressionRecorded = [] { platform::LogInfo("Interstitial ad recorded an impression."); };
    interstitial->OnAdClicked = [] { platform::LogInfo("Interstitial ad was clicked."); };
    interstitial->OnAdFullScreenContentOpened = [this] {
        platform::LogInfo("Interstitial ad full screen content opened.");
        TorvelUtils::Log("AdSdk Admob interstitial OnAdOpening");
        SafeCallback(AdEvent::interstitial_opened);
    };
    // An interstitial can be shown only once, so its closing starts the load of the next.
    // Listeners get the specific event first, then the general ad_closed.
    interstitial->OnAdFullScreenContentClosed = [this] {
        platform::LogInfo("Interstitial ad full screen content closed.");
        TorvelUtils::Log("AdSdk Admob interstitial OnAdClosed");
        interstitialLoaded = false;
        RequestInterstitial();
        SafeCallback(AdEvent::interstitial_closed);
        SafeCallback(AdEvent::ad_closed);
    };
    interstitial->OnAdFullScreenContentFailed = [](const AdError& error) {
        platform::LogError("Interstitial ad failed to open full screen content with error : " + error.message);
    };
}

// More than a query: when no ad can be shown, it starts a new load and still answers false, so a
// later call may find one ready.
bool AdAdmob::IsInterstitalLoaded() {
    if (interstitial && interstitial->CanShowAd()) return true;
    RequestInterstitial();
    return false;
}

void AdAdmob::ShowInterstitial() {
    if (!IsInterstitalLoaded()) return;
    // Goes out before Show, and only when an ad is ready; otherwise the caller gets no event from
    // here, just the load begun by the check.
    SafeCallback(AdEvent::ad_will_open);
    interstitial->Show();
}

void AdAdmob::RequestVideo() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    if (AdInit::forTest()) idVideo = TEST_REWARDED;
    // Tested after the test id is put in, so an adapter without a video id still loads in test
    // mode. Otherwise it ends here with no load and no event.
    if (idVideo.empty()) return;
    RewardedAd::Load(idVideo, CreateRequest(), [this](std::shared_ptr<RewardedAd> ad, const AdError* error) {
        if (!ad || error) {
            const std::string message = error ? error->message : "no ad";
            platform::LogError("Rewarded ad failed to load an ad with error : " + message);
            TorvelUtils::Log("AdSdk Admob rewardvideo OnAdFailedToLoad error: " + message +
                             ", rewardVideoFailedTimes: " + std::to_string(rewardVideoFailedTimes) +
                             ", maxRetryTimes: 3");
            rewardVideoFailedTimes += 1;
            // The same limit as for interstitials: two retries after the first failure, with the
            // failed event sent each time.
            if (rewardVideoFailedTimes <= 2) RequestVideo();
            SafeCallback(AdEvent::rewardvideo_failed);
            return;
        }
        platform::LogInfo("Rewarded ad loaded with response : " + ad->creative().title);
        TorvelUtils::Log("AdSdk Admob rewardvideo OnAdLoaded");
        rewardVideoFailedTimes = 0;
        SafeCallback(AdEvent::rewardvideo_loaded);
        rewardedAd = std::move(ad);
        AttachRewardedCallbacks();
    });
}

void AdAdmob::AttachRewardedCallbacks() {
    rewardedAd->OnAdPaid = [] {};
    rewardedAd->OnAdImpressionRecorded = [] { platform::LogInfo("Rewarded ad recorded an impression."); };
    rewardedAd->OnAdClicked = [] { platform::LogInfo("Rewarded ad was clicked."); };
    rewardedAd->OnAdFullScreenContentOpened = [this] {
        platform::LogInfo("Rewarded ad full screen content opened.");
        // Forgets an earlier reward, so that a video closed early does not count as finished.
        getReward = false;
        SafeCallback(AdEvent::rewardvideo_opened);
        TorvelUtils::Log("AdSdk Admob rewardvideo OnAdOpening");
    };
    rewardedAd->OnAdFullScreenContentClosed = [this] {
        platform::LogInfo("Rewarded ad full screen content closed.");
        TorvelUtils::Log("AdSdk Admob rewardvideo OnAdClosed");
        hasRewardClosed = true;
        // The reward and the close may come in either order, and rewardvideo_finished waits for
        // both. If the reward came first, getReward is already true and the event goes out here;
        // if not, hasRewardClosed stays set and OnRewarded sends it.
        if (getReward) {
            SafeCallback(AdEvent::rewardvideo_finished);
            getReward = hasRewardClosed = false;
        }
        SafeCallback(AdEvent::rewardvideo_closed);
        SafeCallback(AdEvent::ad_closed);
        // Announces the reload that follows; RequestVideo does not send this event itself.
        SafeCallback(AdEvent::rewardvideo_request);
        RequestVideo();
    };
    rewardedAd->OnAdFullScreenContentFailed = [](const AdError& error) {
        platform::LogError("Rewarded ad failed to open full screen content with error : " + error.message);
    };
}

bool AdAdmob::IsVideoLoaded() {
    if (rewardedAd && rewardedAd->CanShowAd()) return true;
    RequestVideo();
    return false;
}

void AdAdmob::ShowRewardedVideo() {
    // Like the interstitial, a video that is not ready is requested by the check and not shown by
    // this call.
    if (!IsVideoLoaded()) return;
    SafeCallback(AdEvent::ad_will_open);
    rewardedAd->Show([this](const Reward& reward) { OnRewarded(reward); });
}

// The other half of the pairing with the close handler: notes the reward, and sends
// rewardvideo_finished here only when the close was noted before. The amount is just logged.
void AdAdmob::OnRewarded(const Reward& reward) {
    platform::LogInfo("Rewarded ad granted a reward: " + platform::Format("{0}", reward.amount));
    TorvelUtils::Log("AdSdk Admob rewardvideo OnAdRewarded");
    getReward = true;
    if (hasRewardClosed) {
        SafeCallback(AdEvent::rewardvideo_finished);
        getReward = hasRewardClosed = false;
    }
}

}  // namespace TorvelSDK
