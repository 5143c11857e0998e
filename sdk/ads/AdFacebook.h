/*
 * Declares the Audience Network adapter and a second variant of it that differs only in name. The
 * ad objects are owned here and replaced on each request, while most of the remaining state comes
 * from AdBase.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/phone/AudienceNetwork.h"
#include "sdk/ads/AdBase.h"

namespace TorvelSDK {

// The Audience Network adapter. A hidden banner is thrown away and a new one loaded at once.
class AdFacebook : public AdBase {
public:
    // Null until the first request with a non-empty id, so the Show methods test the pointer as
    // well as the flag.
    std::unique_ptr<platform::phone::audience::AdView> bannerAd;
    std::unique_ptr<platform::phone::audience::InterstitialAd> interstitialAd;
    std::unique_ptr<platform::phone::audience::RewardedVideoAd> rewardedVideoAd;
    bool videoLoaded = false;
    bool getReward = false;

    std::string ToString() const override { return "fb"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void RequestVideo() override;
    void AddTestDevice(const std::string& deviceId) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    bool IsBannerLoaded() override { return bannerLoaded; }
    bool IsInterstitalLoaded() override { return interstitialLoaded; }
    bool IsVideoLoaded() override { return videoLoaded; }
    void LoadBannerAgain() override;
};

// The name alone makes this a separate placement set: Init then reads "fb2_ids" with keys such as
// "fb2_b", so both adapters can run side by side.
class AdFacebook2 : public AdFacebook {
public:
    std::string ToString() const override { return "fb2"; }
};

}  // namespace TorvelSDK
