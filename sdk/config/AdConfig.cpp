/*
 * Turns the remote document's option strings into switches, numbers and a provider list. Init
 * clears the old values and starts the fetch; when the document arrives, the provider calls
 * OnAdConfigReady, which parses it and announces the result on the bus. Other option lists are not
 * stored but parsed again from the remote value at each query. The bidding flags live in the
 * runtime's singletons, so every AdConfig of a runtime shares them.
 */
#include "sdk/config/AdConfig.h"

#include "analytics/TorvelUtils.h"
#include "platform/Runtime.h"
#include "sdk/config/RemoteConfigProvider.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

struct BiddingMode {
    bool hasAdmobBidding = false;
    bool admobBiddingReady = false;
    bool hasFbBidding = false;
};

BiddingMode& bidding() { return platform::Runtime::Current().singletons().GetOrCreate<BiddingMode>(); }

// Empty pieces are kept: "a=1;" gives "a=1" and "", and an empty text gives one empty piece.
std::vector<std::string> SplitAll(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// Defined here, where RemoteConfigProvider is a complete type, because the header only declares it
// and the unique_ptr member must be able to delete it.
AdConfig::AdConfig() = default;
AdConfig::~AdConfig() = default;

bool& AdConfig::hasAdmobBidding() { return bidding().hasAdmobBidding; }
bool& AdConfig::admobBiddingReady() { return bidding().admobBiddingReady; }
bool& AdConfig::hasFbBidding() { return bidding().hasFbBidding; }

void AdConfig::Init() {
    SetDefaultValue();
    remoteConfig = std::make_unique<HostedRemoteConfig>(*this);
    remoteConfig->Init();
}

// The providers list and the shared bidding flags are not touched here.
void AdConfig::SetDefaultValue() {
    showBanner = showInterstitial = showRewardedVideo = false;
    showInterval = showVideoTimes = menuVideoInterval = resumeVideo = delay = 0;
    isInit = cmpReady = false;
}

// The bidding switch is read first because ParseProvider chooses its key by it. The broadcast
// comes last, so listeners see parsed values, but it also goes out when the provider list was
// empty; isInit tells the two apart.
void AdConfig::OnAdConfigReady() {
    for (const auto& [key, value] : GetBiddingOpts())
        if (key == "admob") hasAdmobBidding() = value == "1";
    ParseProvider();
    ParseAdOpts();
    PubSub::Broadcast<AdConfig*>(AD_CONFIG_INITED, this);
}

void AdConfig::OnAdmobReady(bool isBid) {
    TorvelUtils::Log("CMP accept and admob ready");
    cmpReady = true;
    admobBiddingReady() = isBid;
}

// An empty value leaves isInit false. Any other text sets it, even when no name is enabled:
// "a=1;b=0" adds only a, and "a=0" adds nothing, yet both count as initialised.
void AdConfig::ParseProvider() {
    const std::string value = GetValue(hasAdmobBidding() ? "ad_provider_abid" : "ad_provider");
    if (value.empty()) return;
    for (std::string& name : EnabledNames(ParserParams(value))) providers.push_back(std::move(name));
    isInit = true;
}

std::vector<std::string> AdConfig::EnabledNames(const OptionList& options) {
    std::vector<std::string> names;
    for (const auto& [key, value] : options)
        if (value == "1") names.push_back(key);
    return names;
}

// A key that is missing leaves its field as it was, so without "times" showInterval stays 0 from
// SetDefaultValue, not 3. When a key occurs twice, the later one wins.
void AdConfig::ParseAdOpts() {
    for (const auto& [key, value] : GetOpts("ad_opts")) {
        if (key == "banner_on") showBanner = value == "1";
        if (key == "full_on") showInterstitial = value == "1";
        if (key == "rewardedvideo_on") showRewardedVideo = value == "1";
    }
    for (const auto& [key, value] : GetOpts("full_opts_extra")) {
        if (key == "times") showInterval = TorvelUtils::ParserInt(value, 3);
        if (key == "video_cap") showVideoTimes = TorvelUtils::ParserInt(value, 100);
        if (key == "video_menu") menuVideoInterval = TorvelUtils::ParserInt(value, 10);
        if (key == "delay") delay = TorvelUtils::ParserInt(value, 0);
        if (key == "rewardedvideo") resumeVideo = TorvelUtils::ParserInt(value, 0);
    }
}

std::string AdConfig::GetValue(const std::string& key) { return remoteConfig ? remoteConfig->GetValue(key) : ""; }

OptionList AdConfig::GetOpts(const std::string& key) { return ParserParams(GetValue(key)); }

// For example, "a=1;;b=2=3;c=" yields (a, 1) and (c, empty): the empty piece has one part and
// "b=2=3" has three, so both are dropped. A value therefore cannot contain "=" or ";".
OptionList AdConfig::ParserParams(const std::string& text) {
    OptionList options;
    if (text.empty()) return options;
    for (const std::string& piece : SplitAll(text, ';')) {
        std::vector<std::string> parts = SplitAll(piece, '=');
        if (parts.size() != 2) continue;
        TorvelUtils::Log("ParserParams key " + parts[0] + ", val = " + parts[1]);
        options.emplace_back(std::move(parts[0]), std::move(parts[1]));
    }
    return options;
}

OptionList AdConfig::GetWeightOpts(const std::string& key) {
    return GetOpts(hasAdmobBidding() ? key + "_abid" : key);
}

OptionList AdConfig::GetBannerOpts() { return GetWeightOpts("banner_opts"); }
OptionList AdConfig::GetInterstitialOpts() { return GetWeightOpts("full_opts"); }
OptionList AdConfig::GetVideoOpts() { return GetWeightOpts("video_opts"); }

}  // namespace TorvelSDK
