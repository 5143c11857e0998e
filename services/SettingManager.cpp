/*
 * Turns the player's settings into typed getters and setters over PlayerPrefsHelper. Integer
 * settings pass through Read and Write, which leave fallbacks and range checks to the key's entry
 * in StoredKeys; orientation and language take their own read paths. Nothing is held in the
 * object, so a setter's value is in the store before the next getter runs. Setters only store:
 * they broadcast no message, so telling the rest of the game about a change is left to the caller.
 */
#include "services/SettingManager.h"

#include "platform/Device.h"
#include "platform/Strings.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {
namespace {

int Read(const char* key) { return PlayerPrefsHelper::GetInt(key); }
// The value is not checked on the way in. One outside the key's range is still stored, but later
// reads report it and return the fallback.
void Write(const char* key, int value) { PlayerPrefsHelper::SaveInt(key, value); }

// Trimming and lowering come first so that the prefix test ignores case and stray spaces: "
// iPad8,1" becomes "ipad8,1" and gives Landscape, while "iPhone12,1" becomes "iphone12,1" and
// gives Portrait.
MyOrientation DefaultOrientation() {
    std::string model = platform::ToLower(platform::Trim(platform::Runtime::Current().device().modelName()));
    return model.starts_with("ipa") ? MyOrientation::Landscape : MyOrientation::Portrait;
}

}  // namespace

GameSelected SettingManager::GetGameSelected() const {
    // The cast checks nothing itself; it relies on the range in the key's entry to keep out
    // numbers that are no GameSelected.
    return static_cast<GameSelected>(Read(PrefsKey::Setting_GameSelected));
}
void SettingManager::SetGameSelected(GameSelected mode) {
    Write(PrefsKey::Setting_GameSelected, static_cast<int>(mode));
}

int SettingManager::GetDifficulty() const { return Read(PrefsKey::Setting_Difficulty); }
void SettingManager::SetDifficulty(int settingValue) { Write(PrefsKey::Setting_Difficulty, settingValue); }

int SettingManager::GetAutoHint() const { return Read(PrefsKey::Setting_AutoHint); }
void SettingManager::SetAutoHint(int value) { Write(PrefsKey::Setting_AutoHint, value); }
bool SettingManager::IsAutoHint() const { return GetAutoHint() == 1; }

int SettingManager::GetSound() const { return Read(PrefsKey::Setting_Sound); }
void SettingManager::SetSound(int value) { Write(PrefsKey::Setting_Sound, value); }
bool SettingManager::IsPlaySound() const { return GetSound() == 1; }

int SettingManager::GetLeftHand() const { return Read(PrefsKey::Setting_LeftHand); }
void SettingManager::SetLeftHand(int value) { Write(PrefsKey::Setting_LeftHand, value); }
// Compares with 0, not 1 as IsAutoHint and IsPlaySound do; a nonzero value means off.
bool SettingManager::IsLeftHand() const { return GetLeftHand() == 0; }

int SettingManager::GetRestrictedDeal() const { return Read(PrefsKey::Setting_RestrictedDeal); }
void SettingManager::SetRestrictedDeal(int value) { Write(PrefsKey::Setting_RestrictedDeal, value); }
bool SettingManager::IsRestrictedDeal() const { return GetRestrictedDeal() == 0; }

MyOrientation SettingManager::GetScreenOrientation() const {
    // FindInt rather than Read, because the fallback depends on the device and cannot be a fixed
    // number in the key's entry. The default is worked out on each call and not saved, and a
    // stored Auto is returned as it is.
    const std::optional<int> stored = PlayerPrefsHelper::FindInt(PrefsKey::Setting_Orientation);
    return stored ? static_cast<MyOrientation>(*stored) : DefaultOrientation();
}
void SettingManager::SetScreenOrientation(MyOrientation orientation) {
    Write(PrefsKey::Setting_Orientation, static_cast<int>(orientation));
}

// A damaged value also reads as empty, so it looks the same as no language chosen.
std::string SettingManager::GetLanguage() const { return PlayerPrefsHelper::GetString(PrefsKey::Setting_Language); }
void SettingManager::SetLanguage(const std::string& language) {
    PlayerPrefsHelper::SaveString(PrefsKey::Setting_Language, language);
}

// The developer settings are handed out as raw integers, with no on/off test here, so their
// meaning is up to the callers.
int SettingManager::GetDeveloperWin() const { return Read(PrefsKey::Setting_DeveloperWin); }
void SettingManager::SetDeveloperWin(int value) { Write(PrefsKey::Setting_DeveloperWin, value); }
int SettingManager::GetDeveloperMoveCard() const { return Read(PrefsKey::Setting_DeveloperMoveCard); }
void SettingManager::SetDeveloperMoveCard(int value) { Write(PrefsKey::Setting_DeveloperMoveCard, value); }
int SettingManager::GetDeveloperPlayCard() const { return Read(PrefsKey::Setting_DeveloperPlayCard); }
void SettingManager::SetDeveloperPlayCard(int value) { Write(PrefsKey::Setting_DeveloperPlayCard, value); }

}  // namespace TorvelGame
