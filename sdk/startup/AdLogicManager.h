#pragma once

#include <string>

#include "platform/phone/UserMessagingPlatform.h"
#include "sdk/Singleton.h"

namespace TorvelSDK {

// Decides whether the consent flow runs, runs it through the consent library, and starts the ad networks.
class AdLogicManager : public Singleton<AdLogicManager> {
public:
    static constexpr const char* CMP_CLOUD_RATE = "cmp_cloud_rate";
    static constexpr const char* CMP_CACHE_RATE = "cmp_cache_rate";
    static constexpr const char* CMP_CACHE_VAL = "cmp_cache_val";

    platform::GameObject* canvasGo = nullptr;
    bool sdkReady = false;

    void InitAds(platform::GameObject* canvas);
    bool IsShowCMP();
    // One draw per "show_cmp" percentage, kept across runs.
    bool GetCmpFromCache(int rate);
    void ShowGDPRDialog();
    void OnConsentInfoUpdated(const platform::phone::ump::FormError* error);
    void InitAdRequest();
    void SetDebugMode(const std::string& deviceHash);
    bool IsPurposeAcceptAds();
    std::string GetIABPurpose();
    bool CanSkipCMPChecking();
    void SetCmpFromCloud(int rate);
    void ResetCMP();

private:
    void LogRequirementStatus();
};

}  // namespace TorvelSDK
