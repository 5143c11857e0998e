/*
 * Decides whether the user is led through the consent flow and starts the mobile ads library once
 * that question is settled. IsShowCMP makes the choice from a percentage; ShowGDPRDialog or
 * SetDebugMode then asks the consent library for an update, and OnConsentInfoUpdated shows the
 * form if one is required. These paths meet in InitAdRequest, which broadcasts "att_ready",
 * initialises the library and sets sdkReady. The drawn choice is kept in the preferences, so later
 * runs repeat it.
 */
#include "sdk/startup/AdLogicManager.h"

#include "analytics/TorvelUtils.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/phone/AndroidBridge.h"
#include "platform/phone/MobileAds.h"
#include "analytics/GAEvent.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/config/AdConfig.h"
#include "sdk/config/Config.h"
#include "services/Messenger.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

namespace ump = platform::phone::ump;
using TorvelGame::PlayerPrefsHelper;

const char* StatusName(ump::PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case ump::PrivacyOptionsRequirementStatus::NotRequired:
            return "NotRequired";
        case ump::PrivacyOptionsRequirementStatus::Required:
            return "Required";
        case ump::PrivacyOptionsRequirementStatus::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace

// The canvas is remembered even when there is no AdSdk, though nothing else happens then.
void AdLogicManager::InitAds(platform::GameObject* canvas) {
    TorvelUtils::Log("AdLogicManager InitAds");
    canvasGo = canvas;
    AdSdk* sdk = AdSdk::Instance();
    if (!sdk) return;
    sdk->InitWidgets(canvas);
    Config::Init();
    sdk->InitAds(canvas);
}

// A stored cloud rate of -1 switches the flow off before anything else is asked. Otherwise the
// rate comes from AdSdk: 0 means no, 100 means yes, and other values go to the cached draw.
bool AdLogicManager::IsShowCMP() {
    if (PlayerPrefsHelper::GetInt(CMP_CLOUD_RATE) == -1) return false;
    TorvelUtils::Log("CMP request starting");
    AdSdk* sdk = AdSdk::Instance();
    const int rate = sdk ? sdk->GetCmpConfig() : 0;
    TorvelUtils::Log("CMP config rate: " + std::to_string(rate));
    if (rate == 0) return false;
    if (rate == 100) return true;
    return GetCmpFromCache(rate);
}

// The draw belongs to the rate it was made for. At 30, a number from 0 to 99 shows the flow when
// it is 0 to 29, and later calls at 30 reuse that answer; a change to 50 draws again and replaces
// both stored values.
bool AdLogicManager::GetCmpFromCache(int rate) {
    TorvelUtils::Log("CMP match cache starting: " + std::to_string(rate));
    const int cached = PlayerPrefsHelper::GetInt(CMP_CACHE_RATE);
    TorvelUtils::Log("CMP get from cache: " + std::to_string(cached));
    bool show;
    if (cached == rate) {
        show = PlayerPrefsHelper::GetInt(CMP_CACHE_VAL) == 1;
    } else {
        show = std::uniform_int_distribution<int>(0, 99)(platform::Runtime::Current().random()) < rate;
        PlayerPrefsHelper::SetInt(CMP_CACHE_RATE, rate);
        PlayerPrefsHelper::SaveInt(CMP_CACHE_VAL, show ? 1 : 0);
    }
    TorvelUtils::Log(std::string("CMP show ") + (show ? "True" : "False"));
    return show;
}

void AdLogicManager::LogRequirementStatus() {
    TorvelUtils::Log(std::string("CMP PrivacyOptionsRequirementStatus") +
                     StatusName(ump::ConsentInformation::GetPrivacyOptionsRequirementStatus()));
}

// When the library already knows that no privacy options are required, the update is skipped and
// the ads start directly.
void AdLogicManager::ShowGDPRDialog() {
    platform::phone::admob::MobileAds::SetRaiseAdEventsOnMainThread(true);
    TorvelUtils::Log("CMP checking");
    LogRequirementStatus();
    if (ump::ConsentInformation::GetPrivacyOptionsRequirementStatus() ==
        ump::PrivacyOptionsRequirementStatus::NotRequired) {
        InitAdRequest();
        return;
    }
    ump::ConsentInformation::Update(ump::ConsentRequestParameters{},
                                    [this](const ump::FormError* error) { OnConsentInfoUpdated(error); });
}

// A failed update does not hold the ads back: the error is logged and the request goes ahead. A
// form error is treated alike.
void AdLogicManager::OnConsentInfoUpdated(const ump::FormError* error) {
    if (error) {
        TorvelUtils::Log("CMP error" + error->message);
        TorvelUtils::Log("CMP error" + std::to_string(error->code));
        InitAdRequest();
        return;
    }
    ump::ConsentForm::LoadAndShowConsentFormIfRequired([this](const ump::FormError* formError) {
        TorvelUtils::Log("CMP showing");
        if (formError) {
            InitAdRequest();
            return;
        }
        // Without a form error the library has the last word: if it does not allow requests,
        // InitAdRequest is not called from here and sdkReady keeps its value.
        if (ump::ConsentInformation::CanRequestAds()) {
            TorvelUtils::Log("CMP accept " + GetIABPurpose());
            InitAdRequest();
        }
    });
}

// Asks for an update as though the device were in the EEA, with the hash marking it as a test
// device. Unlike ShowGDPRDialog it does not stop at a NotRequired status.
void AdLogicManager::SetDebugMode(const std::string& deviceHash) {
    TorvelUtils::Log("CMP set debug" + deviceHash);
    ump::ConsentRequestParameters parameters;
    parameters.debugGeography = ump::DebugGeography::EEA;
    parameters.testDeviceHashedIds.push_back(deviceHash);
    LogRequirementStatus();
    ump::ConsentInformation::Update(parameters, [this](const ump::FormError* error) { OnConsentInfoUpdated(error); });
}

void AdLogicManager::InitAdRequest() {
    PubSub::Broadcast("att_ready");
    if (AdConfig::hasAdmobBidding()) {
        TorvelUtils::Log("CMP ad request");
        platform::phone::admob::MobileAds::Initialize([](const auto& states) {
            for (const auto& [name, ready] : states) {
                TorvelUtils::Log("AdmobBid Adapter: " + name + (ready ? " is initialized." : " not ready."));
                if (TorvelGame::GAEvent* ga = TorvelGame::GAEvent::Instance())
                    ga->SendFlow(ready ? "ADAdmobBidding:Ready:{0}" : "ADAdmobBidding:NotReady:{0}", name);
            }
            // The SDK is looked up when the callback runs, since initialisation may finish later
            // and there may be none by then. The argument tells the configuration which mode is
            // ready.
            if (AdSdk* sdk = AdSdk::Instance(); sdk && sdk->adConfig) sdk->adConfig->OnAdmobReady(true);
        });
    } else {
        platform::phone::admob::MobileAds::Initialize([](const auto&) {
            if (AdSdk* sdk = AdSdk::Instance(); sdk && sdk->adConfig) sdk->adConfig->OnAdmobReady(false);
        });
    }
    // Set as soon as initialisation has been asked for, without waiting for its callback, so
    // "sdk_ready" does not mean that the networks have answered.
    sdkReady = true;
    Messenger::Broadcast("sdk_ready");
}

// In the consent string each character stands for one purpose, and the first decides here: "1011"
// accepts, "0111" does not. A blank string counts as accepted, and testing for it first keeps
// front() off an empty string.
bool AdLogicManager::IsPurposeAcceptAds() {
    const std::string purposes = GetIABPurpose();
    return purposes.find_first_not_of(" \t") == std::string::npos || purposes.front() == '1';
}

// Without the Android bridge the result is empty, which IsPurposeAcceptAds reads as accepted.
std::string AdLogicManager::GetIABPurpose() {
    platform::phone::AndroidBridge* android = platform::phone::AndroidBridge::Current();
    return android ? android->defaultSharedPreferences().GetString(ump::IABTCF_PURPOSE_CONSENTS, "") : "";
}

// IsShowCMP comes first, so even this query can make and store a draw.
bool AdLogicManager::CanSkipCMPChecking() {
    return !IsShowCMP() || sdkReady || ump::ConsentInformation::CanRequestAds();
}

void AdLogicManager::SetCmpFromCloud(int rate) {
    PlayerPrefsHelper::SaveInt(CMP_CLOUD_RATE, rate);
}

void AdLogicManager::ResetCMP() {
    TorvelUtils::Log("CMP reset");
    ump::ConsentInformation::Reset();
}

}  // namespace TorvelSDK
