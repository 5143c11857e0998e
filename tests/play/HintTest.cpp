// The player's hint and the idle hint as the table shows them: overlays, places, sizes and timings.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "play/Hint.h"
#include "play/HintAuto.h"
#include "play/HintCards.h"
#include "services/SettingManager.h"
#include "tests/play/ControllerTable.h"

namespace TorvelGame::testing {
namespace {

// Four suits: ids 0-12 are suit 1, 13-25 suit 2.
class HintTest : public ControllerTable {
protected:
    // The state has to be one in which a game is on, because hints are refused otherwise.
    HintTest() : ControllerTable(ShareData::DIFFICULTY_4) { Logic().SetGameState(GameState::Started); }

    // The 6-5 run of suit 1 on column 0 fits a 7 of suit 2 on column 1 and a 7 of suit 1 on column 2.
    void LayRunWithTwoTargets() {
        Lay(0, {30, 5, 4}, 2);
        Lay(1, {19}, 1);
        Lay(2, {6}, 1);
    }
    // Overlays are counted as children of the tagged layer, which also catches one the controller
    // no longer points to.
    static int Overlays() { return HintLayer().childCount(); }
    static platform::GameObject& HintLayer() { return *platform::CurrentScene().FindWithTag("GameHintCardParent"); }
    // The point lies away from the cards these tests lay. The idle countdown runs from the last
    // release, so this tap starts it without moving anything.
    void TapBackground() {
        Press({700, 1270});
        Release({700, 1270});
    }
};

TEST_F(HintTest, PlayersHintFliesACopyOfTheRunToItsOwnSuitAndEndsAfterOneSecond) {
    LayRunWithTwoTargets();
    controller->Hint();
    HintCards* overlay = controller->userHintOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->cardsContainer().childCount(), 2);
    const Card* lowest = overlay->cardsContainer().GetComponentInChildren<Card>();
    EXPECT_EQ(lowest->Id, 5);
    EXPECT_TRUE(lowest->IsUp());
    // The overlay is itself scaled by Card::scale, so the column's spacing is divided by it to get
    // the overlay's own units. A run of two cards then needs one card height plus one step.
    const float step = Pile(0).GetSpacing() / Card::scale;
    EXPECT_FLOAT_EQ(overlay->frame().rect().size.y, ShareData::CARD_HEIGHT + step);
    EXPECT_EQ(overlay->gameObject().localPosition(), CardAt(5).GetHintPosition());
    EXPECT_EQ(overlay->gameObject().localScale(), (platform::Vec3{Card::scale, Card::scale, 1}));

    runtime().StepSeconds(HintCards::MOVE_DELAY);
    EXPECT_EQ(overlay->gameObject().localPosition(), CardAt(5).GetHintPosition()) << "still waiting";
    controller->Hint();
    EXPECT_EQ(Overlays(), 1) << "a second request is ignored while the first runs";
    runtime().StepSeconds(HintCards::MOVE_SECONDS);
    // Both 7s accept the run. The flight has to end at column 2, whose 7 is of the run's own suit,
    // although column 1 comes first.
    EXPECT_EQ(overlay->gameObject().localPosition(), Pile(2).GetHintCardPosition());
    runtime().StepSeconds(HintCards::MOVE_HOLD);
    // The overlay goes in the frame after its time is up, hence the extra step.
    runtime().Step();
    EXPECT_EQ(Overlays(), 0);
    EXPECT_FALSE(ShareData::registry().hint->IsRunning());
    EXPECT_EQ(Ids(0), (std::vector<int>{30, 5, 4})) << "a hint moves nothing";
}

TEST_F(HintTest, WithoutAMoveThePlayersHintOutlinesTheNextStockPileOrShowsNothing) {
    Lay(0, {5}, 1);
    Lay(18, {40, 41}, 0);
    Lay(19, {42, 43}, 0);
    controller->Hint();
    HintCards* overlay = controller->userHintOverlay();
    ASSERT_NE(overlay, nullptr);
    // With two stock piles filled the higher one is dealt next, so the outline belongs on pile 19.
    // The lone 6 could go to an empty column, but that is not offered as a move.
    EXPECT_EQ(overlay->gameObject().localPosition(), Pile(19).GetHintCardPosition());
    EXPECT_EQ(overlay->frame().rect().size, (platform::Vec2{ShareData::CARD_WIDTH, ShareData::CARD_HEIGHT}));
    runtime().StepSeconds(HintCards::MAIN_STACK_SECONDS);
    runtime().Step();
    EXPECT_EQ(Overlays(), 0);

    Pile(18).Reset();
    Pile(19).Reset();
    controller->Hint();
    EXPECT_EQ(Overlays(), 0);
    EXPECT_FALSE(ShareData::registry().hint->IsRunning());
}

TEST_F(HintTest, ANewTableWhileAHintShowsEndsItsOverlayWithTheOldHints) {
    LayRunWithTwoTargets();
    controller->Hint();
    controller->Init(std::make_unique<Spider>(), false, false);
    EXPECT_EQ(Overlays(), 0);
    // Time runs on past the old hint's length, so a leftover step of it would show itself here.
    runtime().StepSeconds(2);
    EXPECT_FALSE(ShareData::registry().hint->IsRunning());
}

TEST_F(HintTest, HintsAreRefusedOutsideAGameAndWhileTheTableIsBusy) {
    LayRunWithTwoTargets();
    controller->game()->isAutoPlay = true;
    controller->Hint();
    // The busy flag is cleared before the state changes, so the second request can be refused for
    // the state alone.
    controller->game()->isAutoPlay = false;
    Logic().SetGameState(GameState::Complete);
    controller->Hint();
    EXPECT_EQ(Overlays(), 0);
}

TEST_F(HintTest, IdleHintGlowsFifteenSecondsAfterTheLastReleaseForThreeSeconds) {
    LayRunWithTwoTargets();
    TapBackground();
    // The wait stops one frame short of the limit and the single step after it crosses it, which
    // pins the start of the glow to the frame.
    runtime().StepSeconds(HintAuto::HINT_AUTO_TIMER - 1.0 / 60);
    EXPECT_EQ(controller->autoHintOverlay(), nullptr);
    runtime().Step();
    HintCards* glow = controller->autoHintOverlay();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->cardsContainer().childCount(), 0) << "the glow makes no card copies";
    EXPECT_EQ(glow->gameObject().localPosition(), CardAt(5).GetHintPosition());
    runtime().StepSeconds(0.65);
    EXPECT_LT(glow->frameImage().color().a, 0.55f) << "the frame fades";
    runtime().StepSeconds(HintCards::GLOW_SECONDS - 0.65);
    runtime().Step();
    EXPECT_EQ(controller->autoHintOverlay(), nullptr);
    EXPECT_EQ(Overlays(), 0);
    // The 15 seconds run from the start of the last glow, not from its end: 3 have passed while it
    // showed, so 12 are left.
    runtime().StepSeconds(HintAuto::HINT_AUTO_TIMER - HintCards::GLOW_SECONDS);
    EXPECT_NE(controller->autoHintOverlay(), nullptr) << "and again every 15 s while nothing is touched";
}

TEST_F(HintTest, ATouchRemovesTheGlowAndRestartsTheCountdown) {
    LayRunWithTwoTargets();
    TapBackground();
    runtime().StepSeconds(HintAuto::HINT_AUTO_TIMER);
    ASSERT_NE(controller->autoHintOverlay(), nullptr);
    Press({700, 1270});
    EXPECT_EQ(controller->autoHintOverlay(), nullptr);
    // The overlay object still hangs under the layer at this moment, so its visible part has to be
    // switched off without waiting for the removal.
    EXPECT_FALSE(HintLayer().children().front()->Find("Hint")->activeSelf()) << "hidden at once";
    Release({700, 1270});
    // Fourteen seconds after the release nothing may glow. A countdown that had kept running from
    // the first tap would not be reset by this touch.
    runtime().StepSeconds(HintAuto::HINT_AUTO_TIMER - 1);
    EXPECT_EQ(controller->autoHintOverlay(), nullptr);
}

TEST_F(HintTest, WithTheSettingOffNoIdleHintIsShown) {
    SettingManager::Instance().SetAutoHint(0);
    LayRunWithTwoTargets();
    TapBackground();
    // Two full periods pass, so a hint that was merely late would be caught as well.
    runtime().StepSeconds(2 * HintAuto::HINT_AUTO_TIMER);
    EXPECT_EQ(Overlays(), 0);
}

TEST_F(HintTest, IdleHintOverTheStockWhenNoMoveExists) {
    Lay(0, {5}, 1);
    Lay(18, {40, 41}, 0);
    TapBackground();
    runtime().StepSeconds(HintAuto::HINT_AUTO_TIMER);
    HintCards* glow = controller->autoHintOverlay();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->gameObject().localPosition(), Pile(18).GetHintCardPosition());
}

}  // namespace
}  // namespace TorvelGame::testing
