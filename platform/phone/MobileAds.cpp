/*
 * Implements the AdMob side: requests carry the caller's extras and the stored consent string, and
 * answers become banners or full-screen ad objects. A banner view lives through many loads and
 * swaps its overlay on each, while interstitial and rewarded ads are created by a successful load
 * and shown through the shared Present(). Overlay events return through callbacks on the ad
 * object. Guard tokens held weakly keep late answers and view events from reaching an object that
 * is gone.
 */
#include "platform/phone/MobileAds.h"

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/phone/AdServer.h"
#include "platform/phone/AndroidBridge.h"

namespace platform::phone::admob {
namespace {

constexpr const char* kNetwork = "AdMob";
// AdMob's error codes for a network failure, an unreadable answer and a request without an ad.
constexpr int kNetworkError = 2, kInvalidResponse = 1, kNoFill = 3;

struct AdMobSettings {
    bool mainThreadEvents = false;
};

AdMobSettings& settings() { return Runtime::Current().singletons().GetOrCreate<AdMobSettings>(); }

AdError ErrorOf(const std::string& message) {
    // The code follows from the exact text the ad server call reports: "No fill" gives 3, "Invalid
    // response" gives 1, and any other text, such as one that starts with "Network error: ", gives
    // 2.
    int code = message == "No fill" ? kNoFill : message == "Invalid response" ? kInvalidResponse : kNetworkError;
    return {code, message};
}

// The request's extras and, as the real library reads it, the consent string the consent form stored.
Query QueryOf(const AdRequest& request) {
    Query query(request.extras.begin(), request.extras.end());
    // Current() returns null off Android, and then the request carries no consent string. An empty
    // stored string is left out as well.
    if (AndroidBridge* android = AndroidBridge::Current()) {
        std::string purposes = android->defaultSharedPreferences().GetString("IABTCF_PurposeConsents");
        if (!purposes.empty()) query.emplace_back("tcf_purposes", purposes);
    }
    return query;
}

Routine CompleteInitialisation(std::function<void(const MobileAds::InitializationStatus&)> done) {
    // Waiting a frame keeps `done` from running inside Initialize(), before its caller has
    // finished.
    co_await NextFrame{};
    if (done) done({{"com.google.android.gms.ads.MobileAds", true}});
}

template <class Ad>
void LoadFullScreen(const char* format, const std::string& unitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<Ad>, const AdError*)> done, std::shared_ptr<Ad> (*make)(AdCreative)) {
    // A load by class has no object to outlive: its request keeps its own guard.
    auto guard = std::make_shared<int>();
    // The callback's own copy of `guard` keeps the token alive until the answer comes.
    // LoadAdFromServer holds it only weakly and the local one ends with this function, so without
    // that capture each answer would be dropped.
    LoadAdFromServer(kNetwork, format, unitId, QueryOf(request), guard,
                     [guard, done = std::move(done), make](const AdCreative* creative, const std::string& error) {
                         if (!creative) {
                             AdError failure = ErrorOf(error);
                             // The error is a local, so its address is good only while `done`
                             // runs.
                             done(nullptr, &failure);
                             return;
                         }
                         done(make(*creative), nullptr);
                     });
}

}  // namespace

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    Runtime::Current().routines().Start(CompleteInitialisation(std::move(done)));
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool on) { settings().mainThreadEvents = on; }

bool MobileAds::raiseAdEventsOnMainThread() { return settings().mainThreadEvents; }

float MobileAds::AnchoredAdaptiveBannerHeight() {
    // 50 dp on a phone held upright, 32 dp across a landscape one; 2 reference pixels a dp.
    const Device& device = Runtime::Current().device();
    // A screen of 1280 by 720 gives 64 and one of 720 by 1280 gives 100; a square one counts as
    // upright.
    return device.screenWidth() > device.screenHeight() ? 64 : 100;
}

BannerView::BannerView(std::string unitId, AdPosition position) : unitId_(std::move(unitId)), position_(position) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
    // The answer's handler captures `this`, and the weak guard is what stops it once the view has
    // been destroyed or has started another guard.
    std::weak_ptr<void> guard = guard_;
    LoadAdFromServer(kNetwork, "banner", unitId_, QueryOf(request), guard,
                     [this](const AdCreative* creative, const std::string& error) {
                         if (!creative) {
                             // A failed load leaves the banner already on view untouched.
                             if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(ErrorOf(error));
                             return;
                         }
                         // A new ad replaces the one on view, keeping whether it shows.
                         bool showing = isShowing();
                         // The old strip's state has to be read before it is destroyed, since a
                         // missing view counts as not showing.
                         if (GameObject* old = view_.get()) GameObject::Destroy(old);
                         view_ = AdOverlay::CreateBanner("AdMobBanner", *creative, position_ == AdPosition::Top,
                                                         MobileAds::AnchoredAdaptiveBannerHeight());
                         // New strips start inactive, so a first ad stays hidden until Show(),
                         // while a refresh of a visible banner appears at once.
                         if (showing) view_->SetActive(true);
                         if (OnBannerAdLoaded) OnBannerAdLoaded();
                     });
}

void BannerView::Show() {
    // Without a loaded ad this does nothing, and the wish is not remembered: an ad that arrives
    // later needs another Show().
    if (GameObject* view = view_.get()) view->SetActive(true);
}

void BannerView::Hide() {
    if (GameObject* view = view_.get()) view->SetActive(false);
}

void BannerView::Destroy() {
    // A new token expires the guards of loads under way, so their answers are dropped. A later
    // LoadAd() takes the new token and works as usual.
    guard_ = std::make_shared<int>();
    if (GameObject* view = view_.get()) GameObject::Destroy(view);
    view_ = nullptr;
}

bool BannerView::isShowing() const {
    GameObject* view = view_.get();
    return view && view->activeSelf();
}

FullScreenAd::~FullScreenAd() = default;

// A destroyed ad that is on screen stays there until the player closes it; once the ad object is gone its
// view calls nothing back.
void FullScreenAd::Destroy() { destroyed_ = true; }

// Shared by both full-screen kinds: it refuses with the failure callback or puts the overlay up,
// and the result tells which. `watched` and `afterClose` may be empty.
bool FullScreenAd::Present(bool video, std::function<void()> watched, std::function<void()> afterClose) {
    if (!CanShowAd()) {
        if (auto failed = OnAdFullScreenContentFailed) failed({kInvalidResponse, "The ad can no longer be shown"});
        return false;
    }
    // Set before any callback runs, so a callback that asks already finds the ad marked as shown.
    shown_ = true;
    std::weak_ptr<int> alive = alive_;
    AdOverlay::FullScreenCallbacks callbacks;
    callbacks.clicked = [this, alive] {
        // The conditional yields a copy of the callback, or an empty one when the token has
        // expired, so a member of a destroyed ad is not read.
        if (auto clicked = alive.expired() ? nullptr : OnAdClicked) clicked();
    };
    // Handed on without a token check, so it can run after the ad object is gone and must not rely
    // on `this`.
    callbacks.watched = std::move(watched);
    // Copies of the callbacks run: the SDK may let go of the ad from inside them.
    callbacks.closed = [this, alive, afterClose = std::move(afterClose)] {
        if (alive.expired()) return;
        // The closed event comes before `afterClose`, which is why a reward granted on closing
        // follows it. `afterClose` belongs to the handler and not to the ad, so it can still run
        // if the first callback released the ad.
        if (auto closed = OnAdFullScreenContentClosed) closed();
        if (afterClose) afterClose();
    };
    AdOverlay::ShowFullScreen(video ? "AdMobRewarded" : "AdMobInterstitial", creative_, video, callbacks);
    if (auto opened = OnAdFullScreenContentOpened) opened();
    // The token is tested again because the opened callback may have released the ad.
    if (auto impression = alive.expired() ? nullptr : OnAdImpressionRecorded) impression();
    return true;
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    // The lambda is written inside a member function and so has the class's access to its
    // constructor, which LoadFullScreen would not have by itself.
    LoadFullScreen<InterstitialAd>("interstitial", unitId, request, std::move(done), [](AdCreative creative) {
        return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(creative)));
    });
}

void InterstitialAd::Show() { Present(false, nullptr, nullptr); }

void RewardedAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    LoadFullScreen<RewardedAd>("rewarded", unitId, request, std::move(done), [](AdCreative creative) {
        return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(creative)));
    });
}

void RewardedAd::Show(std::function<void(const Reward&)> rewarded) {
    // Both lambdas share this flag, which lets the closing one know whether the countdown was
    // completed.
    auto earned = std::make_shared<bool>(false);
    // Reward and timing are copied out first, so the lambdas below need nothing from the ad
    // object.
    const Reward reward{"coins", static_cast<double>(creative().rewardAmount)};
    const bool afterClose = creative().rewardAfterClose;
    Present(
        true,
        [earned, afterClose, rewarded, reward] {
            *earned = true;
            // With `rewardAfterClose` false the reward is paid here, when the countdown ends, even
            // if the ad object has been released by then.
            if (!afterClose && rewarded) rewarded(reward);
        },
        [earned, afterClose, rewarded, reward] {
            // With `rewardAfterClose` true the reward waits for the close button and needs the
            // countdown completed: closing a 5-second video after 3 seconds pays nothing. Only one
            // of the two branches can pay, as `afterClose` is fixed for the showing.
            if (afterClose && *earned && rewarded) rewarded(reward);
        });
}

}  // namespace platform::phone::admob
