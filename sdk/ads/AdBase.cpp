/*
 * Holds the start-up path that ad adapters share. Init takes the parent, configuration, consent
 * and callback, reads the ids that belong to this adapter's name, and finishes with OnInit, which
 * requests the ad kinds that are switched on and weighted. The name from ToString is the key to
 * all of it, so a subclass that overrides only the name already gets its own ids and weights.
 * Events leave through SafeCallback.
 */
#include "sdk/ads/AdBase.h"

#include "analytics/TorvelUtils.h"
#include "sdk/config/AdConfig.h"

namespace TorvelSDK {
namespace {

const char* Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

// Indexes the table by the enum's number, so both lists must keep the same order:
// interstitial_closed is 5 and picks the sixth string. There is no range check; a new event needs
// its string at the same position.
const char* AdEventName(AdEvent event) {
    static constexpr const char* kNames[] = {
        "banner_loaded",        "banner_failed",        "interstitial_loaded", "interstitial_failed",
        "interstitial_opened",  "interstitial_closed",  "rewardvideo_loaded",  "rewardvideo_failed",
        "rewardvideo_opened",   "rewardvideo_finished", "rewardvideo_closed",  "interstitial_request",
        "rewardvideo_request",  "banner_request",       "ad_will_open",        "ad_closed"};
    return kNames[static_cast<int>(event)];
}

void AdBase::Init(platform::GameObject* parent, AdConfig* config, bool gdprConsent, AdEventCallback callback) {
    gdprAgreeState = gdprConsent;
    eventCallback = std::move(callback);
    // A fresh Init clears the failure counts, so the retry limits in the adapters start again from
    // zero.
    bannerFailedTimes = interstitialFailedTimes = rewardVideoFailedTimes = 0;
    bannerLoaded = interstitialLoaded = false;
    goParent = parent;
    adConf = config;
    // Needs adConf to be set already, and must run before OnInit, which skips every kind whose
    // weight is not above zero.
    GetPriority();
    const std::string name = ToString();
    // With the name "fb" this reads the group "fb_ids" and takes "fb_b", "fb_f" and "fb_v" as
    // banner, interstitial and video ids. "app_key" carries no prefix. An empty value is passed
    // over and leaves the field as it was.
    for (const auto& [key, value] : adConf->GetAdConfiguration(name + "_ids")) {
        if (value.empty()) continue;
        if (key == name + "_b") idBanner = value;
        if (key == name + "_f") idInterstitail = value;
        if (key == name + "_v") idVideo = value;
        if (key == "app_key") appKey = value;
    }
    TorvelUtils::Log("AdSdk Init " + name + ", conf.showBanner: " + Flag(adConf->showBanner) +
                     ", conf.showInterstitial: " + Flag(adConf->showInterstitial) +
                     ", conf.showRewardedVideo: " + Flag(adConf->showRewardedVideo));
    OnInit();
}

void AdBase::GetPriority() {
    const std::string name = ToString();
    // Looks through the whole list, so the last entry with the key wins; without a match the field
    // keeps its present value, which is 0 on a new adapter.
    auto weight = [&](const OptionList& options, const std::string& key, int& field) {
        for (const auto& [option, value] : options)
            if (option == key) field = TorvelUtils::ParserInt(value, 0);
    };
    weight(adConf->GetBannerOpts(), name + "_b", priorityBanner);
    weight(adConf->GetInterstitialOpts(), name + "_f", priorityInterstitial);
    weight(adConf->GetVideoOpts(), name + "_v", priorityVideo);
    TorvelUtils::Log("AdSdk GetPriority " + name + " priorityBanner = " + std::to_string(priorityBanner) +
                     ", priorityInterstitial = " + std::to_string(priorityInterstitial) +
                     ", priorityVideo = " + std::to_string(priorityVideo));
}

void AdBase::OnInit() {
    TorvelUtils::Log("AdSdk Init " + ToString() + ", appKey: " + appKey + ", idInterstitail: " + idInterstitail +
                     ", priorityInterstitial = " + std::to_string(priorityInterstitial) + ", idVideo: " + idVideo +
                     ", idBanner: " + idBanner + ", priorityVideo = " + std::to_string(priorityVideo));
    if (adConf->showBanner && priorityBanner > 0) {
        // The request event goes out before the request itself, so it is reported even when an
        // adapter then returns early because its id is empty.
        SafeCallback(AdEvent::banner_request);
        RequestBanner();
    }
    if (adConf->showInterstitial && priorityInterstitial > 0) {
        SafeCallback(AdEvent::interstitial_request);
        RequestInterstitial();
    }
    if (adConf->showRewardedVideo && priorityVideo > 0) {
        SafeCallback(AdEvent::rewardvideo_request);
        RequestVideo();
    }
}

void AdBase::SafeCallback(AdEvent event) {
    // Calling an empty std::function throws, hence the test. Passing this tells the receiver which
    // adapter the event came from.
    if (eventCallback) eventCallback(this, event);
}

}  // namespace TorvelSDK
