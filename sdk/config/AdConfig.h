#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/config/OptionList.h"

namespace TorvelSDK {

class RemoteConfigProvider;

// The remote document as typed switches, pacing numbers and the ad providers to start. Announced on the SDK
// bus as "ad_config_inited" once the document has been read.
class AdConfig {
public:
    static constexpr const char* AD_CONFIG_INITED = "ad_config_inited";

    AdConfig();
    ~AdConfig();
    AdConfig(const AdConfig&) = delete;
    AdConfig& operator=(const AdConfig&) = delete;

    // Shared by the runtime: AdMob bidding mode, and whether the networks reported ready in it.
    static bool& hasAdmobBidding();
    static bool& admobBiddingReady();
    static bool& hasFbBidding();

    std::vector<std::string> providers;
    bool showBanner = false;
    bool showInterstitial = false;
    bool showRewardedVideo = false;
    int showInterval = 0;
    int showVideoTimes = 0;
    int menuVideoInterval = 0;
    int resumeVideo = 0;
    int delay = 0;
    bool isInit = false;
    bool cmpReady = false;
    std::unique_ptr<RemoteConfigProvider> remoteConfig;

    // Resets every number and flag and starts the remote fetch.
    void Init();
    void SetDefaultValue();
    void OnAdConfigReady();
    void OnAdmobReady(bool isBid);

    std::string GetValue(const std::string& key);
    OptionList GetOpts(const std::string& key);
    // Pairs separated by ";", key and value by "="; a piece that is not exactly key=value is dropped.
    static OptionList ParserParams(const std::string& text);

    OptionList GetBannerOpts();
    OptionList GetInterstitialOpts();
    OptionList GetVideoOpts();
    OptionList GetAdConfiguration(const std::string& key) { return GetOpts(key); }
    OptionList GetBiddingOpts() { return GetOpts("bidding_opts"); }
    OptionList GetAdBuildOpts() { return GetOpts("ad_build"); }
    OptionList GetOwnOpts() { return GetOpts("own_opts"); }
    OptionList GetFBShareOpts() { return GetOpts("fb_share"); }
    OptionList GetNotification() { return GetOpts("notification"); }
    OptionList GetAppOpts() { return GetOpts("app_opts"); }
    OptionList GetGameOpts() { return GetOpts("in_game_opts"); }
    OptionList GetIpFilterOpts() { return GetOpts("ip_filter"); }
    OptionList GetPlacementOpts() { return GetOpts("own_n_opts"); }

    // The provider names of an option string whose value is exactly "1", in order.
    static std::vector<std::string> EnabledNames(const OptionList& options);

private:
    void ParseProvider();
    void ParseAdOpts();
    // A bidding-aware weight list: key, or key + "_abid" in bidding mode.
    OptionList GetWeightOpts(const std::string& key);
};

}  // namespace TorvelSDK
