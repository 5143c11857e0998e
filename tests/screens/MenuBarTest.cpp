/*
 * Exercises one menu bar on a bare canvas object: its fold and unfold, its start pointer and its
 * mode label. SetMenuState only starts a motion, so the tests step the runtime afterwards and
 * compare with positions taken before it; isMenuAnim is true as long as the fold runs.
 * ShowStartAnim and UpdateGameSelected take effect within the call and need no frames.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/TweenManager.h"
#include "platform/ui/Text.h"
#include "screens/UIMenuItem.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;
using platform::Vec3;

namespace {

class MenuBarTest : public testsupport::RuntimeTest {
protected:
    UIMenuItem* item = UIMenuItem::Create(platform::GameObject::Create("Canvas"), "ItemP", 720);
};

TEST_F(MenuBarTest, FoldingSlidesEveryPartAwayInAFifthOfASecondAndBack) {
    const Vec3 bar = item->menuBox->localPosition();
    const Vec3 label = item->menuGameSelected->localPosition();
    const Vec3 arrow = item->arrowImage->localPosition();

    item->SetMenuState(false);
    EXPECT_TRUE(item->isMenuAnim);
    // At 60 frames a second a fifth of a second is 12 frames: after 11 the fold must still run,
    // after 13 it must be over.
    runtime().StepFrames(11);
    EXPECT_TRUE(item->isMenuAnim);
    runtime().StepFrames(2);
    EXPECT_FALSE(item->isMenuAnim);
    EXPECT_EQ(item->menuBox->localPosition(), bar + Vec3(0, -400));
    EXPECT_EQ(item->menuGameSelected->localPosition(), label + Vec3(-400, 0));
    EXPECT_EQ(item->arrowImage->localPosition(), arrow) << "the arrow stays on its handle";
    // The angle is compared as it is stored: -360 is not the same as 0 here.
    EXPECT_FLOAT_EQ(item->arrowImage->localRotation(), -360);

    item->SetMenuState(true);
    runtime().StepSeconds(0.25);
    EXPECT_EQ(item->menuBox->localPosition(), bar);
    EXPECT_EQ(item->menuGameSelected->localPosition(), label);
    EXPECT_FLOAT_EQ(item->arrowImage->localRotation(), 180);
}

TEST_F(MenuBarTest, ABarDestroyedMidFoldIsNotTouchedWhenTheFoldEnds) {
    item->SetMenuState(false);
    runtime().StepFrames(2);
    ASSERT_GT(runtime().tweens().activeCount(), 0u) << "the fold is under way";
    testsupport::LogCapture log;
    // The canvas object is the bar's parent and takes the bar with it, so item must not be used
    // after this line.
    platform::GameObject::Destroy(item->gameObject().parent());
    // The address sanitizer reports a late write to the destroyed bar; without it, the fold must still end,
    // its closing callback finding the bar gone rather than failing.
    runtime().StepFrames(30);
    EXPECT_EQ(runtime().tweens().activeCount(), 0u) << "nothing is left moving the destroyed bar";
    EXPECT_FALSE(log.Contains("tween:")) << "no tween step or callback failed";
}

TEST_F(MenuBarTest, TheStartPointerBobsOnlyBeforeTheGameStarts) {
    struct Case {
        GameState state;
        bool shown;
    };
    // UnStart comes first, so that the Playing case has a visible, running pointer to switch off.
    for (const Case& c : {Case{GameState::UnStart, true}, Case{GameState::Playing, false},
                          Case{GameState::Complete, false}}) {
        item->ShowStartAnim(c.state);
        EXPECT_EQ(item->startTip->activeSelf(), c.shown) << GameStateName(c.state);
        EXPECT_EQ(item->startAnim->IsPlaying(), c.shown) << GameStateName(c.state);
    }
}

TEST_F(MenuBarTest, AnEmptyModeNameHidesTheLabel) {
    item->UpdateGameSelected("Spider 2");
    EXPECT_TRUE(item->menuGameSelected->activeSelf());
    EXPECT_EQ(item->gameSelectedText->text(), "Spider 2");
    item->UpdateGameSelected("");
    EXPECT_FALSE(item->menuGameSelected->activeSelf());
}

}  // namespace
