// Themes, orientation and language changed from their screens in the middle of a game, in the whole scene, by taps
// as a player makes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/ThemeOrientation.h"
#include "app/UIGameBgItem.h"
#include "app/UIManager.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "player/DataTheme.h"
#include "player/PlayerManager.h"
#include "screens/UITheme.h"
#include "screens/UIThemeItem.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "table/Card.h"
#include "table/ShareData.h"
#include "table/Tools.h"
#include "tests/screens/ProgramTable.h"

namespace TorvelGame::testing {
namespace {

class SettingsInPlayTest : public ProgramTable {
protected:
    // An unlocked theme of the catalogue other than the one in use.
    static const DataTheme& OtherUnlockedTheme() {
        for (const DataTheme& theme : PlayerManager::Instance().GetThemeList().GetThemeList())
            if (theme.state == DataTheme::STATE_UNLOCKED && !theme.inUse) return theme;
        // Thrown because the fatal test macros work only in functions that return void.
        throw std::runtime_error("the catalogue has a single unlocked theme");
    }
    static const platform::GameObject& Background() {
        return *platform::CurrentScene().FindWithTag(UIGameBgItem::TAG);
    }
    // Checks the three places where a theme shows: the background object's name, which of its two
    // versions is active, and the back and style of every card.
    void ExpectDressedIn(const DataTheme& theme, bool landscape) const {
        EXPECT_EQ(Background().name(), theme.gameBg);
        const ThemeOrientation& versions = *Background().GetComponent<ThemeOrientation>();
        EXPECT_EQ(versions.landscapeGo->activeSelf(), landscape);
        EXPECT_EQ(versions.portraitGo->activeSelf(), !landscape);
        for (const Card* card : ShareData::registry().cards) {
            // Asserted first, since the next line reads the sprite's name through it.
            ASSERT_TRUE(card->backPicture().sprite()) << card->ToString();
            EXPECT_EQ(card->backPicture().sprite()->name, theme.cardBg) << card->ToString();
            EXPECT_EQ(card->Style, theme.cardStyle) << card->ToString();
        }
    }
};

TEST_F(SettingsInPlayTest, AThemePickedOnItsScreenDressesTheTableAtOnceInEitherOrientationWithoutANewDeal) {
    // One step is played first, so an unwanted new deal would show in the piles and in the step
    // count.
    Play(Deal().GetMoveRecords().at(0));
    Settle();
    const GameSaveData before = Position();
    // A copy, because the reference leads into the live theme list, which picking a theme changes.
    const DataTheme applied = OtherUnlockedTheme();

    Click("ThemeButton");
    // The item is found by theme id but picked by a tap at its place on the screen, so the choice
    // goes the player's way.
    TapOn(UIManager::Instance()->GetUIView<UITheme>()->itemDict.at(applied.id)->gameObject());
    ExpectDressedIn(applied, false);
    EXPECT_EQ(Position().stacks, before.stacks);
    EXPECT_EQ(Position().step, before.step);

    // Now in landscape, chosen on the options screen, back to the theme of before.
    const DataTheme first = PlayerManager::Instance().GetThemeList().GetThemeList().front();
    // Were both the same theme, the last check would pass without any change of dress.
    ASSERT_NE(first.id, applied.id);
    // Each screen is closed before the next one opens, as Click takes the first active object of a
    // name and both have a CloseButton.
    Click("CloseButton");
    Click("OptionButton");
    Click("LandscapeToggle");
    ASSERT_TRUE(GameManager::Instance()->IsLandscape());
    ExpectDressedIn(applied, true);
    Click("CloseButton");
    Click("ThemeButton");
    TapOn(UIManager::Instance()->GetUIView<UITheme>()->itemDict.at(first.id)->gameObject());
    ExpectDressedIn(first, true);
    EXPECT_EQ(Position().stacks, before.stacks);
}

TEST_F(SettingsInPlayTest, TheWinThatPaysForAThemeAnnouncesItOverTheCompleteScreenAndItsApplyDressesTheTable) {
    const DataTheme* priced = nullptr;
    for (const DataTheme& theme : PlayerManager::Instance().GetThemeList().GetThemeList())
        if (!priced && theme.state == DataTheme::STATE_WIN_LOCK) priced = &theme;
    ASSERT_NE(priced, nullptr) << "the catalogue has a theme that wins unlock";
    // Copied before the restart, so the values hold whatever becomes of the list the pointer leads
    // into.
    const DataTheme earned = *priced;
    StartProgram([&] {
        // Enters one win fewer than the theme costs: for a price of 3, games 1 and 2 are counted
        // here and the third is won on the table.
        for (int game = 1; game < earned.win; ++game)
            PlayerManager::Instance().GetStatistics().UpdateStatistics(1, true, 100, 900, 60);
    });
    // Still locked after the entered wins, so the unlocking below must come from the game played
    // next.
    ASSERT_EQ(PlayerManager::Instance().GetThemeList().GetTheme(earned.id)->state, DataTheme::STATE_WIN_LOCK);

    for (const MoveRecord& step : Deal().GetMoveRecords()) {
        Play(step);
        // Play aims at where the cards are now, so each flight has to end before the next step is
        // worked out.
        Settle();
    }
    Frames(300);  // the complete screen's entrance, after which it collects what the win paid for
    ASSERT_NE(platform::CurrentScene().FindActive("UITipNewTheme"), nullptr);
    EXPECT_NE(platform::CurrentScene().FindActive("UIGameComplete"), nullptr) << "the tip opens over it";
    EXPECT_EQ(PlayerManager::Instance().GetThemeList().GetTheme(earned.id)->state, DataTheme::STATE_UNLOCKED);

    // The longer path picks the tip's own button, whatever other screen is open beneath it.
    Click("UITipNewTheme/Panel/Content/ApplyButton");
    // Click has already run 30 frames; with these the tip has a full second to go away.
    Frames(30);
    EXPECT_EQ(platform::CurrentScene().FindActive("UITipNewTheme"), nullptr);
    EXPECT_EQ(PlayerManager::Instance().GetThemeList().GetSelectId(), earned.id);
    ExpectDressedIn(earned, false);
}

TEST_F(SettingsInPlayTest, ALanguagePickedRenamesEveryTextOnScreenAtOnceAndTheNextStartOpensInIt) {
    Click("OptionButton");
    Click("LanguageButton");
    Click("Russian");
    ASSERT_EQ(I18NManager::Instance().GetLanguage(), "Russian");

    // Used for both starts. It compares what is on screen with the current language's texts in
    // three places: keyed texts, the top bar's score and the label of the selected mode.
    auto expectRussian = [](const char* when) {
        const I18NManager& texts = I18NManager::Instance();
        std::vector<platform::Text*> shown;
        for (auto& root : platform::CurrentScene().roots()) root->GetComponentsInChildren(shown);
        int keyed = 0;
        for (const platform::Text* text : shown) {
            // A text without a key cannot be looked up and is passed over; the count below keeps
            // the loop from passing on no texts at all.
            if (text->localizationKey().empty()) continue;
            ++keyed;
            EXPECT_EQ(text->text(), texts.Localize(text->localizationKey())) << when << ": " << text->localizationKey();
        }
        EXPECT_GE(keyed, 5) << when << ": the menu bar's five at least";
        const platform::GameObject* top = platform::CurrentScene().FindActive("UITop");
        ASSERT_NE(top, nullptr);
        std::vector<platform::Text*> bar;
        top->GetComponentsInChildren(bar);
        bool scoreShown = false;
        for (const platform::Text* text : bar)
            scoreShown |= text->text().starts_with(texts.Localize(LocalizationKey::MENU_SCORE) + " ");
        EXPECT_TRUE(scoreShown) << when << ": the top bar's score title";
        const platform::GameObject* label = platform::CurrentScene().FindActive("MenuGameSelected");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponentInChildren<platform::Text>()->text(), texts.Localize(LocalizationKey::MENU_CLASSICS))
            << when;
    };
    Frames(1);
    expectRussian("at once");
    // If the lookup gave the English word, the checks above could pass on an unchanged screen.
    EXPECT_NE(I18NManager::Instance().Localize(LocalizationKey::MENU_SCORE), "Score");

    // Nothing is saved on purpose before this restart, so the language must have been stored when
    // it was picked.
    StartProgram();
    EXPECT_EQ(I18NManager::Instance().GetLanguage(), "Russian");
    expectRussian("at the next start");
}

}  // namespace
}  // namespace TorvelGame
