/*
 * Defines the interface through which the ad controller drives any network, together with the
 * state that adapters share. Init fills in ids and weights, the Request methods start loading, the
 * loaded queries decide who may be shown, and eventCallback carries results back.
 */
#pragma once

#include <functional>
#include <string>

#include "sdk/ads/AdEvent.h"

namespace platform {
class GameObject;
}

namespace TorvelSDK {

class AdConfig;
class AdBase;

using AdEventCallback = std::function<void(AdBase* adapter, AdEvent event)>;

// One ad network behind the front controller: it loads, answers readiness, shows and reports events.
class AdBase {
public:
    // AdSdk owns adapters as unique_ptr<AdBase>, so deleting through the base has to reach the
    // subclass.
    virtual ~AdBase() = default;

    AdEventCallback eventCallback;
    // Zero or less keeps OnInit from requesting that kind.
    int priorityBanner = 0, priorityInterstitial = 0, priorityVideo = 0;
    platform::GameObject* goParent = nullptr;
    std::string appKey, idBanner, idInterstitail, idVideo;
    // Not owned; the configuration has to outlive the adapter.
    AdConfig* adConf = nullptr;
    bool bannerLoaded = false, interstitialLoaded = false;
    int bannerFailedTimes = 0, interstitialFailedTimes = 0, rewardVideoFailedTimes = 0;
    static constexpr int maxRetryTimes = 3;
    bool gdprAgreeState = true;
    bool bannerRequesting = false;

    // Also the prefix of the configuration keys and the identity AdSdk compares, so it should be
    // unique for each adapter.
    virtual std::string ToString() const { return "adbase"; }
    virtual void ChangeParent(platform::GameObject* parent) { goParent = parent; }
    // Weights and ids from the configuration, then OnInit.
    virtual void Init(platform::GameObject* parent, AdConfig* config, bool gdprConsent, AdEventCallback callback);
    // Loads every kind that is on and weighted.
    virtual void OnInit();
    virtual void RequestBanner() {}
    virtual void RequestInterstitial() {}
    virtual void RequestVideo() {}
    virtual void GetPriority();
    virtual void AddTestDevice(const std::string&) {}
    virtual void SplashScreen() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
    virtual void ShowRewardedVideo() {}
    // The false defaults keep an adapter that lacks a kind out of the selection for it.
    virtual bool IsBannerLoaded() { return false; }
    virtual bool IsInterstitalLoaded() { return false; }
    virtual bool IsVideoLoaded() { return false; }
    virtual void OnPause() {}
    virtual void SetMute() {}
    virtual void LoadBannerAgain() {}

    void SafeCallback(AdEvent event);
};

}  // namespace TorvelSDK
