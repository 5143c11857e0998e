#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/phone/AdOverlay.h"

namespace platform {
class GameObject;
}

// A stand-in for the AdMob client library on the simulated phone: the calls the SDK makes, with ads from the
// runtime's ad server, drawn as overlays, and every callback on the main thread.
namespace platform::phone::admob {

struct AdRequest {
    std::map<std::string, std::string> extras;  // e.g. "npa" = "1": non-personalised ads
};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type = "coins";
    double amount = 0;
};

enum class AdPosition { Top, Bottom };

class MobileAds {
public:
    // Adapter name -> ready, for every mediation adapter the library starts.
    using InitializationStatus = std::map<std::string, bool>;
    // Starts the networks; `done` runs on a later frame.
    static void Initialize(std::function<void(const InitializationStatus&)> done);
    static void SetRaiseAdEventsOnMainThread(bool on);
    static bool raiseAdEventsOnMainThread();
    // The anchored adaptive banner's height at full width, in reference pixels of the held screen.
    static float AnchoredAdaptiveBannerHeight();
};

// One banner; loaded hidden, shown and hidden by the SDK.
class BannerView {
public:
    BannerView(std::string unitId, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool isShowing() const;

private:
    std::string unitId_;
    AdPosition position_;
    Weak<GameObject> view_;
    std::shared_ptr<int> guard_ = std::make_shared<int>();
};

// What interstitials and rewarded ads have in common: they are shown once, over everything.
class FullScreenAd {
public:
    virtual ~FullScreenAd();
    std::function<void()> OnAdPaid, OnAdImpressionRecorded, OnAdClicked, OnAdFullScreenContentOpened,
        OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy();
    const AdCreative& creative() const { return creative_; }

protected:
    explicit FullScreenAd(AdCreative creative) : creative_(std::move(creative)) {}
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    // Shows the overlay; false (and the failed callback) when the ad can no longer be shown.
    bool Present(bool video, std::function<void()> watched, std::function<void()> afterClose);

private:
    AdCreative creative_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);
    void Show();

private:
    using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);
    // The reward callback runs when the video has been watched to its end.
    void Show(std::function<void(const Reward&)> rewarded);

private:
    using FullScreenAd::FullScreenAd;
};

}  // namespace platform::phone::admob
