#pragma once

#include <memory>
#include <string>

#include "platform/phone/MobileAds.h"
#include "sdk/ads/AdBase.h"

namespace TorvelSDK {

// The AdMob adapter: a banner loaded hidden, an interstitial and a rewarded video, each reloaded at once on
// failure up to the retry limit.
class AdAdmob : public AdBase {
public:
    std::unique_ptr<platform::phone::admob::BannerView> bannerView;
    std::shared_ptr<platform::phone::admob::InterstitialAd> interstitial;
    std::shared_ptr<platform::phone::admob::RewardedAd> rewardedAd;
    bool getReward = false;
    std::string testDeviceId;
    bool hasRewardClosed = false;

    // AdMob's published test units, used while the test switch is on.
    static constexpr const char* TEST_BANNER = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TEST_INTERSTITIAL = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_REWARDED = "ca-app-pub-3940256099942544/5224354917";

    std::string ToString() const override { return "admob"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void RequestVideo() override;
    void AddTestDevice(const std::string& deviceId) override { testDeviceId = deviceId; }
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    bool IsBannerLoaded() override { return bannerLoaded; }
    bool IsInterstitalLoaded() override;
    bool IsVideoLoaded() override;
    void LoadBannerAgain() override;

private:
    platform::phone::admob::AdRequest CreateRequest() const;
    void LoadBanner();
    void AttachInterstitialCallbacks();
    void AttachRewardedCallbacks();
    void OnRewarded(const platform::phone::admob::Reward& reward);
};

class AdAdmob2 : public AdAdmob {
public:
    std::string ToString() const override { return "admob2"; }
};

class AdAdmobBid : public AdAdmob {
public:
    std::string ToString() const override { return "admobbid"; }
};

}  // namespace TorvelSDK
