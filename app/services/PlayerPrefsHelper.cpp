/*
 * Forwards each call to the preference store of the runtime that is current at that moment. Set
 * changes a value without asking for a flush; the Save variants set and then flush, so a run of
 * Set calls can share one Save.
 */
#include "app/services/PlayerPrefsHelper.h"

#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"

namespace TorvelGame {
namespace {
// Looked up on every call, so no reference is kept from one runtime to the next.
platform::PreferenceStore& Store() { return platform::Runtime::Current().prefs(); }
}  // namespace

int PlayerPrefsHelper::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }

std::string PlayerPrefsHelper::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

void PlayerPrefsHelper::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

void PlayerPrefsHelper::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

void PlayerPrefsHelper::SaveInt(const std::string& key, int value) {
    SetInt(key, value);
    Save();
}

void PlayerPrefsHelper::SaveString(const std::string& key, const std::string& value) {
    SetString(key, value);
    Save();
}

void PlayerPrefsHelper::Save() { Store().Flush(); }

}  // namespace TorvelGame
