#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "sdk/Singleton.h"
#include "sdk/ads/AdBase.h"
#include "sdk/config/OptionList.h"

namespace TorvelSDK {

class AdConfig;
class SelfAdQuitDialog;
struct SelfAdIconData;

// The one object through which the game asks for ads: it owns the configuration and the adapters, relays
// their events on the SDK bus, and picks which adapter shows a banner (highest weight among the loaded) or
// an interstitial or rewarded video (a weighted draw among the loaded).
class AdSdk : public Singleton<AdSdk> {
public:
    static constexpr const char* MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
    static constexpr const char* MESSAGE_ADSDK_CANCEL_EVENT = "MESSAGE_ADSDK_CANCEL_EVENT";
    static constexpr const char* MESSAGE_ADSDK_INIT = "MESSAGE_ADSDK_INIT";
    static constexpr const char* MESSAGE_ADSDK_OPEN_ADS_LOADED = "MESSAGE_ADSDK_OPEN_ADS_LOADED";
    static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";
    static constexpr const char* MESSAGE_REWARDED_DOWNLOAD_COMPLETE = "MESSAGE_REWARDED_DOWNLOAD_COMPLETE";
    static constexpr const char* LAST_DT = "lastDT";

    using Moment = std::chrono::local_seconds;

    std::vector<std::unique_ptr<AdBase>> adList;
    AdBase* currentBanner = nullptr;
    int PopVideoTimes = 0;
    platform::GameObject* canvasGo = nullptr;
    std::unique_ptr<AdConfig> adConfig;  // on the phone only
    bool showSelfAd = false;
    bool isAdInited = false;
    bool showBanner = true;
    int switchMenu = 1;
    int adAfterRate = 0;
    std::string email;
    int redirectType = 0;
    std::string redirectUrl;
    Moment pauseDT{};
    Moment lastDT{};
    platform::Weak<SelfAdQuitDialog> uiQuitDialog;
    bool uiMoreDialogShow = false;
    bool mute = false;
    std::function<void()> rewardedVideoFinishCallback;

    AdSdk();
    ~AdSdk() override;

    void InitAds(platform::GameObject* root);
    void InitWidgets(platform::GameObject* root);
    void ShowBanner();
    void HideBanner();
    void DoShowBanner();
    void DoHideBanner();
    bool CanShowInterstitial(int times);
    void ShowSmartInterstitial(int times);
    void ShowInterstitial();
    bool IsVideoReady();
    bool canWatchVideo();
    void ShowRewardedVideo(std::function<void()> rewarded);
    void ShowSwitchMenuVideo();
    // The cross-promotion interstitial of the icon's app (the gift icon's tap).
    void ShowSelfAd(const SelfAdIconData& icon, bool portrait);
    // The quit window, with a promotion panel when cross-promotion has a picture for it.
    void ShowQuit();
    void SentToBack();
    void ShowRate();
    void SetMute() { mute = true; }
    void DebugFunction();
    bool IsShowingQuitDialog() const;
    bool IsShowingMoreDialog() const { return uiMoreDialogShow; }
    void SetUIMoreState(bool showing) { uiMoreDialogShow = showing; }
    bool IsShowSelfAd() const { return showSelfAd; }
    // The rewards board has been built for this run.
    bool IsShowRewardBoard() const;
    void OnPause();
    void OnResume();
    // The callback every adapter reports to: relayed on the SDK bus a frame later.
    void OnAdEvent(AdBase* adapter, AdEvent event);
    // Appends an adapter the host has made.
    void AddAdapter(std::unique_ptr<AdBase> adapter);

    // Configuration queries.
    bool IsAdConfInited() const;
    bool IsShowProvider(const std::string& name) const;
    std::string GetOnlineParam(const std::string& key);
    OptionList GetRemoteConfig(const std::string& key);
    int GetCmpConfig();
    bool IsForceRedirect();
    int GetRedirectType();
    std::string GetRedirectUrl();
    bool IsSkipAd();
    float GetAdLoadingDuration();
    int GetRatePopTimes();
    std::vector<int> GetNotificationContent();
    std::string GetFbShareUrl();
    bool IsFilterIp();
    std::string GetCheckUrl();
    bool GetVideoSwitch() const { return switchMenu == 1; }
    bool GetAdAfterRated() const { return adAfterRate == 1; }
    const std::string& GetContactEmail() const { return email; }

    // The weighted draw: the index of the winner among the candidates' weights, or -1 when their total is 0.
    static int DrawWeighted(const std::vector<int>& weights, std::mt19937_64& random);
    // The game-channel moment of the SDK: the local clock (pinned in tests).
    static Moment Now();

private:
    platform::Routine DelayInitAdConf();
    platform::Routine DoInitAds();
    platform::Routine DelayShowInterstitial(AdBase* winner);
    platform::Routine RelayEvent(AdBase* adapter, AdEvent event);
    // The weighted draw among the adapters that say they are loaded; each adapter's line is logged.
    AdBase* DrawLoaded(const std::function<bool(AdBase&)>& isLoaded, int AdBase::*weight,
                       const std::function<std::string(AdBase&, bool, int)>& logLine);
    // Configuration, isInit and the kind switched on; else logs, broadcasts the cancel event and says false.
    bool InterstitialsAllowed();
    // The rating condition: ads held back until the player has rated, when "ad_after_rate" says so.
    bool HeldBackUntilRated() const;
    // The first value of an "app_opts" key, else "".
    std::string AppOpt(const std::string& key);
    void SaveLastDT();
    void LoadLastDT();
};

}  // namespace TorvelSDK
