/*
 * Implements the ad objects: each loads a creative through the shared Load(), keeps it, and hands
 * it to the overlay when shown. The overlay's events come back through the object's public
 * callbacks. Pending requests and open views hold the object's `alive_` token weakly, so disposing
 * of the object or destroying it silences them. An ad must have loaded before Show() succeeds, and
 * a full-screen ad needs a new load for each showing.
 */
#include "platform/phone/AudienceNetwork.h"

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/phone/AdServer.h"

namespace platform::phone::audience {
namespace {

constexpr const char* kNetwork = "Audience Network";
// 50 points high, 2 reference pixels a point.
constexpr float kBannerHeight = 100;

struct AudienceTestDevices {
    std::vector<std::string> hashes;
};

AudienceTestDevices& testDeviceList() { return Runtime::Current().singletons().GetOrCreate<AudienceTestDevices>(); }

// Runs a copy of the callback: the SDK may dispose of the ad object from inside it.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    if (F copy = callback) copy(std::forward<Args>(args)...);
}

}  // namespace

void AdSettings::AddTestDevice(const std::string& deviceHash) { testDeviceList().hashes.push_back(deviceHash); }

const std::vector<std::string>& AdSettings::testDevices() { return testDeviceList().hashes; }

AdObject::~AdObject() = default;

void AdObject::Dispose() {
    // Replacing the token drops the last strong reference to the old one, which expires the weak
    // copies in pending loads and open views. `disposed_` then blocks further loads.
    disposed_ = true;
    alive_ = std::make_shared<int>();
}

void AdObject::Load(const char* format, std::function<void(const AdCreative&)> loaded,
                    std::function<void(const std::string&)> failed) {
    if (disposed_) return;
    Query query;
    // Each hash becomes a pair of its own, so two test devices send "test_device" twice.
    for (const std::string& hash : AdSettings::testDevices()) query.emplace_back("test_device", hash);
    // The callbacks passed in capture the ad object's `this`, so the guard must be this object's
    // token.
    LoadAdFromServer(kNetwork, format, placementId_, query, std::weak_ptr<int>(alive_),
                     [loaded = std::move(loaded), failed = std::move(failed)](const AdCreative* creative,
                                                                               const std::string& error) {
                         if (creative) {
                             loaded(*creative);
                         } else {
                             failed(error);
                         }
                     });
}

// Inside a destructor the call resolves to AdView's own Dispose(), which also takes the banner
// down. Disposing twice is harmless, as the second pass finds no view.
AdView::~AdView() { Dispose(); }

void AdView::LoadAd() {
    Load(
        "banner",
        [this](const AdCreative& creative) {
            // Earlier content is replaced only on success, so after a failed reload Show() can
            // still use the previous creative.
            loaded_ = creative;
            Call(AdViewDidLoad);
        },
        [this](const std::string& error) { Call(AdViewDidFailWithError, error); });
}

bool AdView::Show(AdPosition position) {
    if (disposed_ || !loaded_) return false;
    if (GameObject* old = view_.get()) GameObject::Destroy(old);
    view_ = AdOverlay::CreateBanner("AudienceNetworkBanner", *loaded_, position == AdPosition::TOP, kBannerHeight);
    // CreateBanner returns an inactive strip, so it has to be switched on here.
    view_->SetActive(true);
    return true;
}

void AdView::Dispose() {
    AdObject::Dispose();
    if (GameObject* view = view_.get()) GameObject::Destroy(view);
    view_ = nullptr;
    loaded_.reset();
}

void InterstitialAd::LoadAd() {
    // The old creative goes before the request, so Show() returns false until the new one arrives,
    // and also after a failed load.
    loaded_.reset();
    Load(
        "interstitial",
        [this](const AdCreative& creative) {
            loaded_ = creative;
            Call(InterstitialAdDidLoad);
        },
        [this](const std::string& error) { Call(InterstitialAdDidFailWithError, error); });
}

bool InterstitialAd::Show() {
    if (disposed_ || !loaded_) return false;
    // The view can outlive this object, so its handlers test the token before they use `this`.
    std::weak_ptr<int> alive = alive_;
    AdOverlay::FullScreenCallbacks callbacks;
    callbacks.clicked = [this, alive] {
        if (!alive.expired()) Call(InterstitialAdDidClick);
    };
    callbacks.closed = [this, alive] {
        if (!alive.expired()) Call(InterstitialAdDidClose);
    };
    AdOverlay::ShowFullScreen("AudienceNetworkInterstitial", *loaded_, false, callbacks);
    // One load pays for one showing: a second Show() without another LoadAd() returns false.
    loaded_.reset();
    return true;
}

void RewardedVideoAd::LoadAd() {
    loaded_.reset();
    Load(
        "rewarded",
        [this](const AdCreative& creative) {
            loaded_ = creative;
            Call(RewardedVideoAdDidLoad);
        },
        [this](const std::string& error) { Call(RewardedVideoAdDidFailWithError, error); });
}

bool RewardedVideoAd::Show() {
    if (disposed_ || !loaded_) return false;
    std::weak_ptr<int> alive = alive_;
    AdOverlay::FullScreenCallbacks callbacks;
    callbacks.clicked = [this, alive] {
        if (!alive.expired()) Call(RewardedVideoAdDidClick);
    };
    // Runs when the countdown ends, ahead of the closing. A player who closes early causes only
    // the close callback.
    callbacks.watched = [this, alive] {
        if (!alive.expired()) Call(RewardedVideoAdComplete);
    };
    callbacks.closed = [this, alive] {
        if (!alive.expired()) Call(RewardedVideoAdDidClose);
    };
    AdOverlay::ShowFullScreen("AudienceNetworkRewarded", *loaded_, true, callbacks);
    loaded_.reset();
    // Comes last because the callback may dispose of or delete this object; no member is used
    // after it.
    Call(RewardedVideoAdWillLogImpression);
    return true;
}

}  // namespace platform::phone::audience
