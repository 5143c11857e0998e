/*
 * Checks the settings that SettingManager keeps in the preference store: the defaults on a fresh
 * install, the key and number each setter writes, and what the getters make of a stored number.
 * The tests use the manager on one side and the store or PlayerPrefsHelper on the other, so a
 * getter and a setter that agree with each other but share a wrong key are still caught.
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

class SettingManagerTest : public testsupport::RuntimeTest {
protected:
    SettingManager& settings() { return SettingManager::Instance(); }
};

TEST_F(SettingManagerTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(settings().GetGameSelected(), GameSelected::Medium);
    EXPECT_EQ(settings().GetDifficulty(), 10);
    EXPECT_TRUE(settings().IsAutoHint());
    EXPECT_TRUE(settings().IsPlaySound());
    EXPECT_FALSE(settings().IsLeftHand());
    EXPECT_FALSE(settings().IsRestrictedDeal());
    EXPECT_EQ(settings().GetScreenOrientation(), MyOrientation::Portrait);
    EXPECT_EQ(settings().GetLanguage(), "");
    EXPECT_EQ(settings().GetDeveloperWin(), 1);
    EXPECT_EQ(settings().GetDeveloperMoveCard(), 1);
    EXPECT_EQ(settings().GetDeveloperPlayCard(), 1);
    EXPECT_TRUE(settings().GetLanguageList().empty());
}

TEST_F(SettingManagerTest, OrientationDefaultsToLandscapeOnModelsStartingWithIpa) {
    // The start of the model name decides, with leading spaces and case ignored. "  IPAD Pro "
    // therefore matches "ipa", while "ip" is too short, "iPhone14,2" differs at the third letter
    // and "Pixel ipad" has the match in the wrong place.
    for (auto [model, orientation] : {std::pair{"iPad8,1", MyOrientation::Landscape},
                                      {"  IPAD Pro ", MyOrientation::Landscape},
                                      {"ip", MyOrientation::Portrait},
                                      {"iPhone14,2", MyOrientation::Portrait},
                                      {"Pixel ipad", MyOrientation::Portrait}}) {
        // The model changes while the same runtime goes on, so the default must be worked out at
        // each call and not once at startup.
        runtime().device().SetModelName(model);
        EXPECT_EQ(settings().GetScreenOrientation(), orientation) << model;
    }
    settings().SetScreenOrientation(MyOrientation::Portrait);
    EXPECT_EQ(settings().GetScreenOrientation(), MyOrientation::Portrait) << "a stored choice wins";
}

TEST_F(SettingManagerTest, EverySetterIsReadBackThroughItsKey) {
    settings().SetGameSelected(GameSelected::Master);
    settings().SetDifficulty(2);
    settings().SetAutoHint(0);
    settings().SetSound(0);
    settings().SetLeftHand(0);
    settings().SetRestrictedDeal(0);
    settings().SetScreenOrientation(MyOrientation::Landscape);
    settings().SetLanguage("Japanese");
    settings().SetDeveloperWin(0);
    settings().SetDeveloperMoveCard(0);
    settings().SetDeveloperPlayCard(0);

    auto& store = runtime().prefs();
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_GameSelected), 4);
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_Difficulty), 2);
    // The fallback 1 is chosen to differ from the expected 0: a setter that wrote nothing, or
    // wrote under another key, would make this read 1.
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_AutoHint, 1), 0);
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_Sound, 1), 0);
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_LeftHand, 1), 0);
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_RestrictedDeal, 1), 0);
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_Orientation), 1);
    EXPECT_EQ(store.GetString(PrefsKey::Setting_Language), "Japanese");
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_DeveloperWin, 1), 0);
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_DeveloperMoveCard, 1), 0);
    EXPECT_EQ(store.GetInt(PrefsKey::Setting_DeveloperPlayCard, 1), 0);

    EXPECT_EQ(settings().GetGameSelected(), GameSelected::Master);
    EXPECT_FALSE(settings().IsPlaySound());
    // Left hand and restricted deal are stored inverted: 0 switches them on. For sound and auto
    // hint 0 means off, so the same argument gives opposite answers here.
    EXPECT_TRUE(settings().IsLeftHand());
    EXPECT_TRUE(settings().IsRestrictedDeal());
    EXPECT_FALSE(settings().IsAutoHint());
}

TEST_F(SettingManagerTest, ValuesAreReadFromTheStoreAtEveryCall) {
    EXPECT_TRUE(settings().IsPlaySound());
    // Written past the manager, so a value cached by the earlier IsPlaySound call would show up as
    // a wrong answer on the next line.
    PlayerPrefsHelper::SetInt(PrefsKey::Setting_Sound, 0);
    EXPECT_FALSE(settings().IsPlaySound());
    // A mode outside the listed ones is kept in the store but reads as the default mode.
    PlayerPrefsHelper::SetInt(PrefsKey::Setting_GameSelected, 9);
    EXPECT_EQ(settings().GetGameSelected(), GameSelected::Medium);
    EXPECT_EQ(runtime().prefs().GetInt(PrefsKey::Setting_GameSelected), 9);
}

}  // namespace
}  // namespace TorvelGame
