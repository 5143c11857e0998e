/*
 * Builds the statistics screen and a yes/no message box on one canvas, hands both to a UIManager,
 * and drives them by taps. Tests that need records write them into PlayerManager's statistics
 * before opening the screen, then compare the text, size and position of the cards with what was
 * stored. Cards are found by name, which is the number of the mode they show. Opening and closing
 * are animated, so most steps let the clip run out before looking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DialogAnimation.h"
#include "app/UIManager.h"
#include "app/UIMessageBox.h"
#include "platform/Renderer.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "screens/UIStatistics.h"
#include "screens/UIStatisticsItem.h"
#include "services/I18NManager.h"
#include "services/SoundRes.h"
#include "tests/support/CanvasTest.h"

using namespace TorvelGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The statistics screen and the confirmation box, registered with the dialog manager as in the scene.
class StatisticsScreenTest : public testsupport::CanvasTest {
protected:
    // The base class is constructed first, so its canvas already exists when the dialogs are built
    // here. Both dialogs must be given to the manager before a test calls Show(), which finds them
    // by name.
    StatisticsScreenTest() {
        screen = UIStatistics::Create(&canvas->gameObject());
        confirm = UIMessageBox::Create(&canvas->gameObject(), UIMessageBoxStyle::YN);
        // As in the scene, the language is chosen after the screens are built.
        I18NManager::Instance().InitLanguage();
        manager = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
        manager->SetDialogs({screen, confirm});
        runtime().Step();
    }

    void Open() {
        manager->Show("UIStatistics");
        Settle();
    }
    // Long enough for any opening or closing clip to end.
    void Settle() { runtime().StepSeconds(DialogAnimation::OPEN_SECONDS + 0.05); }
    // The rectangle is read at the moment of the tap, so the dialog should have settled first. The
    // name must belong to an object somewhere below the screen, as the result is dereferenced
    // directly.
    void TapOn(const char* name) { Tap(canvas->ScreenRect(*screen->gameObject().FindDeep(name)).Center()); }
    void TapOnConfirm(const char* name) { Tap(canvas->ScreenRect(*confirm->gameObject().FindDeep(name)).Center()); }
    std::vector<std::string> CardNames() const {
        std::vector<std::string> names;
        for (const auto& card : screen->gridTrans->children()) names.push_back(card->name());
        return names;
    }
    // Looks the card up afresh on each call. Ask again after a reopening or a reset instead of
    // keeping the pointer, because the cards may have been rebuilt.
    UIStatisticsItem* Card(const std::string& name) const {
        return screen->gridTrans->Find(name)->GetComponent<UIStatisticsItem>();
    }
    // Every card lies inside the grid, none over another, at a scale that keeps its smallest text legible.
    void ExpectCardsFitLegibly(platform::Vec2 shape) const {
        const platform::Vec2 grid = screen->gridTrans->RectSize();
        for (const auto& card : screen->gridTrans->children()) {
            EXPECT_EQ(card->RectSize(), shape) << card->name();
            const float scale = card->localScale().x;
            // The limit is a scale of about 0.773: at 0.78 the text measures 17.16 and passes, at
            // 0.77 it measures 16.94 and fails.
            EXPECT_GE(scale * 22, 17) << "labels of card " << card->name() << " shrink too far";
            // Positions count from the grid's centre, so the absolute value covers both edges at
            // once. A card 400 wide at scale 0.8 and x = -150 reaches 150 + 160 = 310, which needs
            // a grid at least 619 wide given the half-unit tolerance.
            EXPECT_LE(std::abs(card->localPosition().x) + scale * shape.x / 2, grid.x / 2 + 0.5f) << card->name();
            EXPECT_LE(std::abs(card->localPosition().y) + scale * shape.y / 2, grid.y / 2 + 0.5f) << card->name();
        }
    }

    UIStatistics* screen;
    UIMessageBox* confirm;
    UIManager* manager;
};

TEST_F(StatisticsScreenTest, CardsComeInModeOrderFitBothOrientationsAndReopeningReplacesThem) {
    Open();
    EXPECT_THAT(CardNames(), ElementsAre("1", "2", "4", "10", "11"));
    ExpectCardsFitLegibly(UIStatisticsItem::PORTRAIT_SIZE);

    // The screen is turned while open and checked without settling, so the new layout has to be in
    // place when the call returns.
    manager->ChangeUIOrientation(true);
    EXPECT_EQ(screen->gameObject().Find("Panel")->RectSize(), (platform::Vec2{1150, 650}));
    ExpectCardsFitLegibly(UIStatisticsItem::LANDSCAPE_SIZE);

    manager->Close();
    Settle();
    Open();
    // Cards left over from the first opening would show up here as extra names.
    EXPECT_THAT(CardNames(), ElementsAre("1", "2", "4", "10", "11"));
    ExpectCardsFitLegibly(UIStatisticsItem::LANDSCAPE_SIZE);
}

// A name too long for its place shrinks every name of the card with it, and a mode's title keeps to one line.
TEST_F(StatisticsScreenTest, ACardDrawsItsNamesAtOneSizeAndItsTitleOnOneLineInBothOrientations) {
    PlayerManager::Instance().GetStatistics().UpdateStatistics(4, true, 99, 1000, 3725);  // a long best time
    Open();
    platform::Renderer& renderer = *runtime().renderer();
    for (bool landscape : {false, true}) {
        manager->ChangeUIOrientation(landscape);
        for (const std::string& name : CardNames()) {
            SCOPED_TRACE(name + (landscape ? " landscape" : " portrait"));
            const UIStatisticsItem& card = *Card(name);
            // Labels are compared with the first label and values with the first value, so the two
            // groups may differ in size from each other.
            for (int i = 1; i < UIStatisticsItem::COUNTERS; ++i) {
                EXPECT_EQ(renderer.LayOutText(card.Label(i), 1).pixelSize, renderer.LayOutText(card.Label(0), 1).pixelSize)
                    << card.Label(i).text();
                EXPECT_EQ(renderer.LayOutText(card.Value(i), 1).pixelSize, renderer.LayOutText(card.Value(0), 1).pixelSize)
                    << card.Value(i).text();
            }
            const platform::Renderer::TextLayout title = renderer.LayOutText(*card.suitTitleText, 1);
            // Two lines would be at least twice the pixel size high. At 30 pixels, one line of
            // height 36 passes under the limit of 60, while two such lines make 72.
            EXPECT_LT(title.size.y, 2 * title.pixelSize) << card.suitTitleText->text() << " takes two lines";
        }
    }
}

TEST_F(StatisticsScreenTest, ACardShowsItsCountersWithTheClockTextOfTheBestTime) {
    DataStatistics& statistics = PlayerManager::Instance().GetStatistics();
    statistics.UpdateStatistics(2, true, 141, 820, 3725);
    // One win in two games gives the 50.0% below. The loss carries zeros, and the best steps, time
    // and score must still be those of the win.
    statistics.UpdateStatistics(2, false, 0, 0, 0);
    statistics.UpdateStatistics(4, true, 99, 1000, 65);
    Open();

    UIStatisticsItem* twoSuits = Card("2");
    EXPECT_FALSE(twoSuits->suitTitleText->text().empty());
    EXPECT_EQ(twoSuits->gameTimeText->text(), "2");
    EXPECT_EQ(twoSuits->winText->text(), "1");
    EXPECT_EQ(twoSuits->winRateText->text(), "50.0%");
    EXPECT_EQ(twoSuits->bestStepText->text(), "141");
    // 3725 seconds are 1 × 3600 + 2 × 60 + 5. The 65 seconds of mode 4 have no full hour, so that
    // text has only minutes and seconds.
    EXPECT_EQ(twoSuits->bestTimeText->text(), "01:02:05");
    EXPECT_EQ(twoSuits->bestScoreText->text(), "820");
    EXPECT_EQ(Card("4")->bestTimeText->text(), "01:05");
    EXPECT_EQ(Card("1")->bestTimeText->text(), "00:00");
    EXPECT_NE(twoSuits->suitTitleText->text(), Card("4")->suitTitleText->text());
}

TEST_F(StatisticsScreenTest, ResetAsksFirstAndOnlyAYesClearsTheStoredCounters) {
    PlayerManager::Instance().GetStatistics().UpdateStatistics(1, true, 120, 700, 300);
    Open();
    ASSERT_EQ(Card("1")->winText->text(), "1");

    TapOn("ResetButton");
    Settle();
    // The box opens on top of the statistics screen, which stays open beneath it.
    EXPECT_THAT(manager->OpenDialogNames(), ElementsAre("UIStatistics", "UIMessageBoxYN"));
    EXPECT_EQ(confirm->ContentText(), "Reset all statistics? This cannot be undone.");
    // Losing every counter is not the inviting choice.
    EXPECT_EQ(confirm->OkLook(), "button_red");
    EXPECT_EQ(confirm->CancelLook(), "button_green");
    TapOnConfirm("CancelButton");
    Settle();
    EXPECT_THAT(manager->OpenDialogNames(), ElementsAre("UIStatistics"));
    EXPECT_EQ(Card("1")->winText->text(), "1");

    TapOn("ResetButton");
    Settle();
    TapOnConfirm("OkButton");
    Settle();
    // The screen was not reopened, so the reset itself has to refresh the cards already showing.
    EXPECT_EQ(Card("1")->winText->text(), "0");
    EXPECT_EQ(Card("1")->totalScoreText->text(), "0");
    EXPECT_EQ(CardNames().size(), 5u);
    // Reading the total after a restart shows that the reset reached the store and not just the
    // cards.
    Restart();
    EXPECT_EQ(PlayerManager::Instance().GetStatistics().GetTotalWin(), 0);
}

TEST_F(StatisticsScreenTest, TheCloseButtonShrinksTheScreenAwayWithTheClosingSound) {
    Open();
    // Capturing starts after the opening has finished, so nothing logged by it can count as the
    // closing sound.
    testsupport::LogCapture log;
    TapOn("CloseButton");
    EXPECT_TRUE(screen->GetDialogActiveSelf()) << "still shrinking";
    EXPECT_FALSE(log.Contains(SoundRes::main_menu_slide_out));
    Settle();
    EXPECT_FALSE(screen->GetDialogActiveSelf());
    EXPECT_THAT(manager->OpenDialogNames(), IsEmpty());
    EXPECT_TRUE(log.Contains(std::string("Sound/") + SoundRes::main_menu_slide_out + ".wav"));
}

}  // namespace
