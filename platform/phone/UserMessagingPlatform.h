#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::phone::ump {

struct FormError {
    int code = 0;
    std::string message;
};

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

// A stand-in for the consent library (an IAB TCF consent-management platform) on the simulated phone. An
// update asks the runtime's ad server (GET /consent?country=CC[&debug_geography=EEA]) whether consent is
// required, answered as {"required": true|false}; the form is an overlay ("ConsentForm") with "ConsentAgree",
// "ConsentRefuse" and "ConsentClose" (dismissed without an answer). The answer is stored as the TCF
// purpose-consent string in the phone's default shared preferences, where the ad networks read it.
class ConsentInformation {
public:
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    static void Update(const ConsentRequestParameters& parameters, std::function<void(const FormError*)> done);
    // Ads may be requested once consent is not required or has been answered.
    static bool CanRequestAds();
    // Forgets the answer and the requirement.
    static void Reset();
};

class ConsentForm {
public:
    // Shows the form when consent is required and not yet answered; `dismissed` runs when it goes away, or
    // on a later frame when nothing is shown.
    static void LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> dismissed);
};

// The stored purpose-consent string: "1111111111" after an agreement, "0000000000" after a refusal.
constexpr const char* IABTCF_PURPOSE_CONSENTS = "IABTCF_PurposeConsents";

}  // namespace platform::phone::ump
