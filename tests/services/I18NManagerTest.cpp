/*
 * Checks how the game's language is chosen, stored and applied to texts. `InitLanguage` takes a
 * supported stored language first, then the device's, then English, and stores the result, so a
 * restart keeps it. Look-ups go by key in the current language and give the key back when there is
 * no text. A change of language refills the scene texts that have a key and then calls the
 * listeners.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

class I18NManagerTest : public testsupport::RuntimeTest {
protected:
    I18NManager& i18n() { return I18NManager::Instance(); }
    void StartOnDevice(const std::string& systemLanguage) {
        // The device language has to be set before `InitLanguage`, which falls back on it when no
        // usable language is stored.
        runtime().device().SetSystemLanguage(systemLanguage);
        i18n().InitLanguage();
    }
    std::string Stored() { return SettingManager::Instance().GetLanguage(); }
};

TEST_F(I18NManagerTest, FirstStartTakesTheDeviceLanguageWhenSupported) {
    const std::pair<const char*, const char*> cases[] = {
        {"Italian", "English"},   {"Unknown", "English"},
        {"Japanese", "Japanese"}, {"ChineseTraditional", "ChineseTraditional"},
        {"Malay", "Malay"},
    };
    for (auto& [device, chosen] : cases) {
        // The previous pass stored its own choice, which would win over the next device language
        // if it stayed.
        SettingManager::Instance().SetLanguage("");  // a fresh install
        StartOnDevice(device);
        EXPECT_EQ(i18n().GetLanguage(), chosen) << device;
        EXPECT_EQ(Stored(), chosen) << device;
    }
}

// Two things must survive a restart: the language taken from the device on the first start, and
// one set by hand later. German on the device is ignored both times.
TEST_F(I18NManagerTest, TheStoredLanguageWinsOnLaterStarts) {
    StartOnDevice("Japanese");
    Restart();
    StartOnDevice("German");
    EXPECT_EQ(i18n().GetLanguage(), "Japanese");

    i18n().SetLanguage("Russian");
    Restart();
    StartOnDevice("German");
    EXPECT_EQ(i18n().GetLanguage(), "Russian");
    EXPECT_EQ(i18n().Localize(LocalizationKey::OPTION_SOUND), "Звук");
}

TEST_F(I18NManagerTest, AStoredLanguageThatIsNotSupportedCountsAsNone) {
    SettingManager::Instance().SetLanguage("Klingon");
    testsupport::LogCapture log;
    StartOnDevice("Korean");
    EXPECT_EQ(log.Count("stored language Klingon is not supported"), 1);
    EXPECT_EQ(i18n().GetLanguage(), "Korean");
    // The device's choice overwrites the unusable entry, so the next start finds a supported
    // language.
    EXPECT_EQ(Stored(), "Korean");
}

TEST_F(I18NManagerTest, TextsWithArgumentsFillTheirPlaceholders) {
    StartOnDevice("English");
    EXPECT_EQ(i18n().Localize(LocalizationKey::MENU_THEME_WIN_TIP, 10), "Win 10 games to unlock this theme.");
    i18n().SetLanguage("Japanese");
    // The number goes where each language has its placeholder: in the middle of the English
    // sentence, at the start of the Japanese one.
    EXPECT_EQ(i18n().Localize(LocalizationKey::MENU_THEME_WIN_TIP, 3), "3回勝利するとこのテーマが解放されます。");
}

TEST_F(I18NManagerTest, MissingKeysAndLanguagesShowTheKeyWithoutCrashing) {
    StartOnDevice("English");
    testsupport::LogCapture log;
    EXPECT_EQ(i18n().Localize("menu.noSuchKey"), "menu.noSuchKey");
    EXPECT_EQ(i18n().Localize(""), "");
    EXPECT_EQ(i18n().Localize("", 5), "");
    // `SetLanguage` takes a language without tables as it is; only the look-ups then fail. The
    // four failed look-ups of this test, the two with an empty key included, log one line each.
    i18n().SetLanguage("Italian");
    EXPECT_EQ(i18n().Localize(LocalizationKey::MENU_HINT), "menu.hint");
    EXPECT_EQ(log.Count("Localization: "), 4);
}

TEST_F(I18NManagerTest, ModeTitlesByDifficultyAndByMode) {
    StartOnDevice("English");
    // The same five titles are reached by difficulty number and by mode. Numbers in between, such
    // as 3, and the undefined mode have no title and give an empty optional, not a fallback text.
    const std::tuple<int, GameSelected, const char*> cases[] = {
        {1, GameSelected::Medium, "1 Suit"},          {2, GameSelected::Expert, "2 Suits"},
        {4, GameSelected::Master, "4 Suits"},         {10, GameSelected::Simple, "Quick · 1 Suit"},
        {11, GameSelected::Nomal, "Quick · 2 Suits"},
    };
    for (auto& [difficulty, mode, title] : cases) {
        EXPECT_EQ(i18n().GetSuitTitleByDifficulty(difficulty), title) << difficulty;
        EXPECT_EQ(i18n().GetSuitTitleByGameSelected(mode), title) << title;
    }
    EXPECT_EQ(i18n().GetSuitTitleByDifficulty(3), std::nullopt);
    EXPECT_EQ(i18n().GetSuitTitleByDifficulty(0), std::nullopt);
    EXPECT_EQ(i18n().GetSuitTitleByGameSelected(GameSelected::Undefined), std::nullopt);
}

TEST_F(I18NManagerTest, LanguagesAreListedInOrderWithTheirDisplayNames) {
    const auto& ids = i18n().GetSuportLanguages();
    ASSERT_EQ(ids.size(), 13u);
    EXPECT_EQ(ids.front(), "ChineseSimplified");
    EXPECT_EQ(ids.back(), "Malay");
    EXPECT_EQ(i18n().GetSuportLanguageDesc("ChineseTraditional"), "繁體中文");
    // A language that is not offered has an empty display name, and asking for it is no error.
    EXPECT_EQ(i18n().GetSuportLanguageDesc("Italian"), "");
}

TEST_F(I18NManagerTest, ATextKeyedBeforeTheLanguageIsChosenIsFilledWhenItIs) {
    testsupport::LogCapture log;
    auto* early = platform::GameObject::Create("Early")->AddComponent<platform::Text>();
    // With no language yet the text only remembers its key; `InitLanguage` fills it later. A
    // look-up at this point would log a miss, which the count below rules out.
    i18n().SetLocalizedText(*early, LocalizationKey::MENU_HINT);
    EXPECT_EQ(log.Count("Localization:"), 0) << "no look-up before there is a language";
    StartOnDevice("German");
    EXPECT_EQ(early->text(), "Tipp");
}

TEST_F(I18NManagerTest, ListenersAndKeyedSceneTextsFollowLanguageChanges) {
    StartOnDevice("English");
    platform::GameObject* shown = platform::GameObject::Create("Hint");
    platform::GameObject* hidden = platform::GameObject::Create("Undo", shown);
    auto* hint = shown->AddComponent<platform::Text>();
    auto* undo = hidden->AddComponent<platform::Text>();
    auto* fixed = platform::GameObject::Create("Plain")->AddComponent<platform::Text>();
    // The inactive object must follow the language as well, or it would show the old text when it
    // is switched on again.
    hidden->SetActive(false);
    i18n().SetLocalizedText(*hint, LocalizationKey::MENU_HINT);
    i18n().SetLocalizedText(*undo, LocalizationKey::MENU_UNDO);
    fixed->SetText("QUICKER");
    EXPECT_EQ(hint->text(), "Hint");
    EXPECT_EQ(hint->localizationKey(), LocalizationKey::MENU_HINT);

    std::vector<std::string> seen;
    int id = i18n().HandleLocalizationChanged([&] {
        // Runs inside the language change, so it records what a listener sees: the hint already in
        // the new language and the stored setting already updated.
        seen.push_back(hint->text());
        EXPECT_EQ(Stored(), i18n().GetLanguage());
    });
    i18n().SetLanguage("French");
    // Setting the current language again must not call the listeners, which is why `seen` holds
    // one entry after two calls.
    i18n().SetLanguage("French");
    EXPECT_EQ(seen, std::vector<std::string>{"Indice"});  // the scene is current before the listeners run
    EXPECT_EQ(undo->text(), "Annuler");
    EXPECT_EQ(fixed->text(), "QUICKER");

    i18n().RemoveLocalizationChanged(id);
    // Removing the listener stops only the callback; keyed texts still follow the change.
    i18n().SetLanguage("German");
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(hint->text(), "Tipp");
}

}  // namespace
}  // namespace TorvelGame
