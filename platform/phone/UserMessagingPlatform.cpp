/*
 * Decides whether consent is needed and records the user's choice. Update asks the ad server and
 * keeps the result twice: in a per-runtime session, which decides whether the form appears, and in
 * the shared preferences, which CanRequestAds reads. The form's buttons end in one handler that
 * stores the choice and reports back. Update has to succeed before the form can show, since the
 * session starts as Unknown.
 */
#include "platform/phone/UserMessagingPlatform.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/phone/AdOverlay.h"
#include "platform/phone/AndroidBridge.h"
#include "platform/phone/ServiceCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace platform::phone::ump {
namespace {

constexpr const char* kConsentAnswered = "UMP_consentAnswered";
constexpr const char* kConsentRequired = "UMP_consentRequired";
constexpr const char* kAgreed = "1111111111";
constexpr const char* kRefused = "0000000000";
constexpr int kInternalError = 1, kNetworkError = 2;

PreferenceStore* SharedPreferences() {
    AndroidBridge* android = AndroidBridge::Current();
    return android ? &android->defaultSharedPreferences() : nullptr;
}

// Without an Android bridge there is no store, and that counts as unanswered.
bool Answered() {
    PreferenceStore* prefs = SharedPreferences();
    return prefs && prefs->GetInt(kConsentAnswered, 0) == 1;
}

struct ConsentSession {
    PrivacyOptionsRequirementStatus requirement = PrivacyOptionsRequirementStatus::Unknown;
};

ConsentSession& session() { return Runtime::Current().singletons().GetOrCreate<ConsentSession>(); }

// The error lives in the coroutine's own frame, so the pointer given to `done` is good only during
// that call.
Routine CallNextFrame(std::function<void(const FormError*)> done, std::optional<FormError> error) {
    co_await NextFrame{};
    if (done) done(error ? &*error : nullptr);
}

// Writes the purposes together with the answered flag, the flag being what Answered() tests; a
// refusal therefore counts as answered too.
void Answer(const char* purposes) {
    if (PreferenceStore* prefs = SharedPreferences()) {
        prefs->SetString(IABTCF_PURPOSE_CONSENTS, purposes);
        prefs->SetInt(kConsentAnswered, 1);
        prefs->Flush();
    }
}

}  // namespace

PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() {
    return session().requirement;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, std::function<void(const FormError*)> done) {
    Runtime& runtime = Runtime::Current();
    Query query{{"country", AndroidBridge::Current() ? AndroidBridge::Current()->GetLocaleCountry() : ""}};
    if (parameters.debugGeography == DebugGeography::EEA) query.emplace_back("debug_geography", "EEA");
    if (parameters.debugGeography == DebugGeography::NotEEA) query.emplace_back("debug_geography", "NOT_EEA");
    for (const std::string& hash : parameters.testDeviceHashedIds) query.emplace_back("test_device", hash);
    if (parameters.tagForUnderAgeOfConsent) query.emplace_back("under_age", "1");
    CallService(runtime.options().services.adServer, "/consent", query,
                [done = std::move(done)](const ServiceAnswer& answer) {
                    // The order of the tests matters: the value must be known to be an object
                    // before its key is looked up, and a boolean before get<bool>() reads it. On
                    // failure the session and the stored requirement keep their earlier values.
                    if (!answer.ok() || !answer.json.is_object() || !answer.json.contains("required") ||
                        !answer.json["required"].is_boolean()) {
                        // A well-formed JSON reply of the wrong shape has no error text of its
                        // own, so it gets one here. The error is a local: `done` must copy what it
                        // wants to keep.
                        FormError error{kNetworkError, answer.ok() ? "Invalid response" : answer.error};
                        if (done) done(&error);
                        return;
                    }
                    const bool required = answer.json["required"].get<bool>();
                    session().requirement = required ? PrivacyOptionsRequirementStatus::Required
                                                     : PrivacyOptionsRequirementStatus::NotRequired;
                    if (PreferenceStore* prefs = SharedPreferences()) {
                        prefs->SetInt(kConsentRequired, required ? 1 : 0);
                        prefs->Flush();
                    }
                    if (done) done(nullptr);
                });
}

bool ConsentInformation::CanRequestAds() {
    PreferenceStore* prefs = SharedPreferences();
    if (!prefs) return false;
    // HasKey separates "not required" from "never asked". A stored 0 allows ads before any new
    // Update, a stored 1 needs an answer, and a phone with neither key gets false.
    return Answered() || (prefs->HasKey(kConsentRequired) && prefs->GetInt(kConsentRequired, 1) == 0);
}

void ConsentInformation::Reset() {
    session().requirement = PrivacyOptionsRequirementStatus::Unknown;
    if (PreferenceStore* prefs = SharedPreferences()) {
        for (const char* key : {IABTCF_PURPOSE_CONSENTS, kConsentAnswered, kConsentRequired}) prefs->DeleteKey(key);
        prefs->Flush();
    }
}

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> dismissed) {
    Runtime& runtime = Runtime::Current();
    if (!SharedPreferences()) {
        runtime.routines().Start(CallNextFrame(std::move(dismissed), FormError{kInternalError, "No activity"}));
        return;
    }
    // Unknown also ends here, so before a successful Update nothing is shown and `dismissed` gets
    // null, just as when no consent is needed.
    if (session().requirement != PrivacyOptionsRequirementStatus::Required || Answered()) {
        runtime.routines().Start(CallNextFrame(std::move(dismissed), std::nullopt));
        return;
    }
    Weak<GameObject> view = AdOverlay::ShowConsentForm();
    // Each button's listener holds its own copy of this handler. The weak view lets a press that
    // arrives after the form is gone return without storing or reporting anything.
    auto finish = [view, dismissed](const char* purposes) {
        GameObject* shown = view.get();
        if (!shown) return;
        GameObject::Destroy(shown);
        // The choice is stored before `dismissed` runs, so CanRequestAds already reflects it
        // inside that callback. Closing passes null, which stores nothing and leaves the form due
        // again on the next call.
        if (purposes) Answer(purposes);
        LogInfo(std::string("consent: form dismissed, ") + (purposes ? purposes : "no answer"));
        if (dismissed) dismissed(nullptr);
    };
    const std::pair<const char*, const char*> answers[] = {
        {"ConsentAgree", kAgreed}, {"ConsentRefuse", kRefused}, {"ConsentClose", nullptr}};
    for (const auto& [name, purposes] : answers)
        if (GameObject* button = view->FindDeep(name))
            button->GetComponent<Button>()->onClick().Add([finish, purposes = purposes] { finish(purposes); });
}

}  // namespace platform::phone::ump
