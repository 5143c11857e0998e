/*
 * Opens the options screen together with the language list, the mode picker and the toast, taps
 * its controls and checks the stored settings, the messages posted, the analytics events and the
 * texts shown. TapOn taps an object where it lies and waits for the dialog animations, so checks
 * after it see the final state. Both posted and analytics gather over the whole test, so an
 * expectation covers all taps so far unless the test clears the list. Settings meant to be found
 * on opening are stored before Open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/DialogAnimation.h"
#include "app/GameManager.h"
#include "app/UIManager.h"
#include "app/UIToast.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/UIDifficultyItem.h"
#include "screens/UILanguages.h"
#include "screens/UILanguagesItem.h"
#include "screens/UIModelSelect.h"
#include "screens/UIOption.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/SettingManager.h"
#include "tests/player/RecordingAnalytics.h"
#include "tests/support/CanvasTest.h"

using namespace TorvelGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The options screen with the screens it opens (languages, mode picker) and the picker's toast, registered with
// the dialog manager as in the scene; every setting message posted is recorded with its payload.
class OptionsScreenTest : public testsupport::CanvasTest {
protected:
    OptionsScreenTest() {
        screen = UIOption::Create(&canvas->gameObject());
        languages = UILanguages::Create(&canvas->gameObject());
        picker = UIModelSelect::Create(&canvas->gameObject());
        toast = UIToast::Create(&canvas->gameObject());
        // The language is chosen after the screens exist, so their texts have to follow a language
        // set later.
        I18NManager::Instance().InitLanguage();
        manager = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
        manager->SetDialogs({screen, languages, toast, picker});
        analytics = testsupport::RecordingAnalytics::Install();
        for (const char* name : {MsgType::UI_Setting_AutoHint_Changed, MsgType::UI_Setting_Orientation_Changed,
                                 MsgType::UI_Setting_Language_Changed, MsgType::UI_ModeText}) {
            EventManager::Instance().AddListener(
                name, platform::MessageHandler(this, [this](const platform::Message& m) {
                    const int* value = m.Data<int>();
                    // An int payload is added to the name, so Landscape, value 1, is recorded as
                    // the orientation message's name with =1. A message without one is recorded by
                    // its bare name.
                    posted.push_back(value ? m.name + "=" + std::to_string(*value) : m.name);
                }));
        }
        runtime().Step();
    }

    void Open() {
        manager->Show("UIOption");
        Settle();
    }
    // One tap can close a screen and open another, so the wait covers both animations and a margin
    // of 0.05 seconds.
    void Settle() { runtime().StepSeconds(DialogAnimation::OPEN_SECONDS + DialogAnimation::CLOSE_SECONDS + 0.05); }
    void TapOn(const platform::GameObject& object) {
        Tap(canvas->ScreenRect(object).Center());
        Settle();
    }
    void TapOn(const platform::Component& part) { TapOn(part.gameObject()); }
    std::vector<std::string> Events(std::string_view name) const {
        std::vector<std::string> events;
        // The match is by prefix, as the value follows the name: event Setting_Mode=3 is found for
        // Setting_Mode. A name that begins another name would gather the events of both.
        for (const std::string& call : *analytics)
            if (call.starts_with("event " + std::string(name))) events.push_back(call);
        return events;
    }
    static std::string Title(GameSelected mode) { return *I18NManager::Instance().GetSuitTitleByGameSelected(mode); }
    const platform::Text& RowTitle(const char* row) const {
        return *screen->gameObject().FindDeep(row)->Find("Title")->GetComponent<platform::Text>();
    }

    UIOption* screen;
    UILanguages* languages;
    UIModelSelect* picker;
    UIToast* toast;
    UIManager* manager;
    std::shared_ptr<std::vector<std::string>> analytics;
    std::vector<std::string> posted;
};

TEST_F(OptionsScreenTest, OpeningShowsTheStoredSettingsWithoutActingOnThem) {
    SettingManager& settings = SettingManager::Instance();
    // Hint off and sound on differ, so a screen that mixed up the two switches would be noticed.
    settings.SetAutoHint(0);
    settings.SetSound(1);
    settings.SetScreenOrientation(MyOrientation::Landscape);
    Open();
    EXPECT_FALSE(screen->hintToggle->isOn());
    EXPECT_TRUE(screen->soundToggle->isOn());
    EXPECT_FALSE(screen->uiOrientation[0]->isOn());
    EXPECT_TRUE(screen->uiOrientation[1]->isOn());
    EXPECT_FALSE(screen->developerCell->activeSelf());
    // Putting the switches into their stored state must not look like the player's own change, so
    // opening posts and logs nothing.
    EXPECT_THAT(posted, IsEmpty());
    EXPECT_THAT(*analytics, IsEmpty());
    EXPECT_EQ(settings.GetAutoHint(), 0);
    EXPECT_EQ(settings.GetScreenOrientation(), MyOrientation::Landscape);
    for (bool landscape : {false, true}) {
        manager->ChangeUIOrientation(landscape);
        const platform::Rect panel = canvas->ScreenRect(*screen->gameObject().Find("Panel"));
        for (const auto& row : screen->gameObject().FindDeep("Rows")->children()) {
            // A hidden row is not seen, so it is not held to the panel's bounds.
            if (!row->activeSelf()) continue;
            const platform::Rect at = canvas->ScreenRect(*row);
            EXPECT_TRUE(at.x >= panel.x && at.xMax() <= panel.xMax() && at.y >= panel.y && at.yMax() <= panel.yMax())
                << row->name() << (landscape ? " in landscape" : " in portrait");
        }
    }
}

TEST_F(OptionsScreenTest, TheSwitchesStoreTheirStateAndTheHintSwitchTellsTheTable) {
    Open();
    TapOn(*screen->hintToggle);
    // Nothing was stored beforehand, so the hint starts switched on: the first tap stores 0 and
    // the later one 1.
    EXPECT_EQ(SettingManager::Instance().GetAutoHint(), 0);
    EXPECT_THAT(posted, ElementsAre(MsgType::UI_Setting_AutoHint_Changed));
    TapOn(*screen->soundToggle);
    EXPECT_EQ(SettingManager::Instance().GetSound(), 0);
    TapOn(*screen->hintToggle);
    EXPECT_EQ(SettingManager::Instance().GetAutoHint(), 1);
    EXPECT_THAT(posted, ElementsAre(MsgType::UI_Setting_AutoHint_Changed, MsgType::UI_Setting_AutoHint_Changed));
}

TEST_F(OptionsScreenTest, OnlyAnOrientationOtherThanTheStoredOneIsStoredPostedAndLogged) {
    SettingManager::Instance().SetScreenOrientation(MyOrientation::Portrait);
    Open();
    TapOn(*screen->uiOrientation[0]);
    EXPECT_THAT(posted, IsEmpty());

    TapOn(*screen->uiOrientation[1]);
    EXPECT_EQ(SettingManager::Instance().GetScreenOrientation(), MyOrientation::Landscape);
    EXPECT_FALSE(screen->uiOrientation[0]->isOn());
    // Landscape is now the stored choice, so this tap changes nothing. Of the four taps only the
    // second and the last are posted.
    TapOn(*screen->uiOrientation[1]);
    TapOn(*screen->uiOrientation[0]);
    EXPECT_EQ(SettingManager::Instance().GetScreenOrientation(), MyOrientation::Portrait);
    EXPECT_THAT(posted, ElementsAre(std::string(MsgType::UI_Setting_Orientation_Changed) + "=1",
                                    std::string(MsgType::UI_Setting_Orientation_Changed) + "=0"));
    EXPECT_THAT(Events("Setting_Orientation"),
                ElementsAre("event Setting_Orientation=1", "event Setting_Orientation=0"));
}

TEST_F(OptionsScreenTest, TheModeLabelTakesTheModeBeingPlayedUnlessThatIsTheSecondQuickMode) {
    struct Case {
        GameSelected playing, picked, shown;
    };
    // Expert in play wins over the picked Master and is stored in its place; Nomal in play leaves
    // the picked Master standing; with Simple both agree.
    for (const Case& c : {Case{GameSelected::Expert, GameSelected::Master, GameSelected::Expert},
                          Case{GameSelected::Nomal, GameSelected::Master, GameSelected::Master},
                          Case{GameSelected::Simple, GameSelected::Simple, GameSelected::Simple}}) {
        GameManager::SetPlaySelected(c.playing);
        SettingManager::Instance().SetGameSelected(c.picked);
        // From the second round on the screen is already open, so showing it again has to refresh
        // the label.
        Open();
        EXPECT_EQ(screen->modeText->text(), Title(c.shown)) << static_cast<int>(c.playing);
        EXPECT_EQ(SettingManager::Instance().GetGameSelected(), c.shown) << static_cast<int>(c.playing);
    }
}

TEST_F(OptionsScreenTest, TheModeButtonOpensThePickerWhoseChoiceRenamesTheLabel) {
    GameManager::SetPlaySelected(GameSelected::Medium);
    Open();
    TapOn(*screen->modeButton);
    ASSERT_TRUE(picker->IsActive());
    EXPECT_TRUE(screen->IsActive()) << "the picker opens over the options screen";
    TapOn(*picker->difficultyItems.at(2));
    EXPECT_FALSE(picker->IsActive());
    // The mode is read from the tapped row, so the test does not depend on which mode comes third.
    const GameSelected chosen = picker->difficultyItems.at(2)->id;
    EXPECT_EQ(SettingManager::Instance().GetGameSelected(), chosen);
    // Medium is still the mode set as being played, yet the label takes the pick at once.
    EXPECT_EQ(screen->modeText->text(), Title(chosen));
    EXPECT_THAT(Events("Setting_Mode"), ElementsAre("event Setting_Mode=" + std::to_string(static_cast<int>(chosen))));
}

TEST_F(OptionsScreenTest, ALanguagePickedRenamesEveryTextAtOnceAndIsStoredWhileTheSameOneChangesNothing) {
    GameManager::SetPlaySelected(GameSelected::Expert);
    Open();
    // A copy, because the text object gets its new words in place when the language changes.
    const std::string englishTitle = RowTitle("HintRow").text();
    TapOn(*screen->languageButton);
    ASSERT_TRUE(languages->IsActive());
    EXPECT_EQ(languages->gridTrans->childCount(), 13);
    EXPECT_TRUE(languages->itemDict.at("English")->selected);
    EXPECT_EQ(languages->itemDict.at("Korean")->titleText->text(), "한국어");

    TapOn(*languages->itemDict.at("Japanese"));
    EXPECT_FALSE(languages->IsActive());
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(I18NManager::Instance().GetLanguage(), "Japanese");
    EXPECT_EQ(SettingManager::Instance().GetLanguage(), "Japanese");
    // The language message comes first and the mode text second; ElementsAre checks the order as
    // well.
    EXPECT_THAT(posted, ElementsAre(MsgType::UI_Setting_Language_Changed, MsgType::UI_ModeText));
    EXPECT_THAT(Events("Setting_Language"), ElementsAre("event Setting_Language=Japanese"));
    const I18NManager& texts = I18NManager::Instance();
    EXPECT_EQ(RowTitle("HintRow").text(), texts.Localize(LocalizationKey::OPTION_AUTO_HINT));
    // Matching the localized text alone would also hold if Japanese fell back to English, so the
    // title must differ as well.
    EXPECT_NE(RowTitle("HintRow").text(), englishTitle);
    EXPECT_EQ(screen->modeText->text(), Title(GameSelected::Expert));
    EXPECT_EQ(screen->gameObject().FindDeep("LanguageButton")->Find("Text")->GetComponent<platform::Text>()->text(),
              "日本語");

    posted.clear();
    TapOn(*screen->languageButton);
    EXPECT_TRUE(languages->itemDict.at("Japanese")->selected);
    TapOn(*languages->itemDict.at("Japanese"));
    EXPECT_FALSE(languages->IsActive());
    EXPECT_THAT(posted, IsEmpty());
    // Only posted was cleared above, so the one event left is that of the first pick.
    EXPECT_EQ(Events("Setting_Language").size(), 1u);
}

}  // namespace
