/*
 * Checks when settings reach the preference file and that they outlive the runtime. A plain Set
 * call of PlayerPrefsHelper leaves the change pending until Save, SaveInt stores and flushes in
 * one step, and a SettingManager setter must leave nothing pending.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/PreferenceStore.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

class SettingPersistenceTest : public testsupport::RuntimeTest {
protected:
    SettingManager& settings() { return SettingManager::Instance(); }
};

TEST_F(SettingPersistenceTest, SettingsSurviveARestart) {
    settings().SetGameSelected(GameSelected::Nomal);
    settings().SetSound(0);
    settings().SetLanguage("German");
    Restart();
    EXPECT_EQ(SettingManager::Instance().GetGameSelected(), GameSelected::Nomal);
    // Sound is on by default, so a value lost in the restart would read as true and fail here.
    EXPECT_FALSE(SettingManager::Instance().IsPlaySound());
    EXPECT_EQ(SettingManager::Instance().GetLanguage(), "German");
}

TEST_F(SettingPersistenceTest, PrefsHelperSetWaitsForAFlushAndSaveFlushes) {
    auto& store = runtime().prefs();
    PlayerPrefsHelper::SetString(PrefsKey::Setting_Language, "v");
    EXPECT_TRUE(store.hasPendingChanges());
    PlayerPrefsHelper::Save();
    EXPECT_FALSE(store.hasPendingChanges());
    // No Save follows, so the flush has to come from SaveInt itself.
    PlayerPrefsHelper::SaveInt(PrefsKey::Wining_Code, 7);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PrefsKey::Wining_Code), 7);
    EXPECT_EQ(PlayerPrefsHelper::GetString(PrefsKey::Setting_Language), "v");
}

TEST_F(SettingPersistenceTest, EverySetterFlushes) {
    settings().SetAutoHint(0);
    EXPECT_FALSE(runtime().prefs().hasPendingChanges());
}

}  // namespace
}  // namespace TorvelGame
