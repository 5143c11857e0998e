/*
 * Plays two clips on a small dialog and checks poses, time and end signals after exact numbers of
 * frames. The fixture builds the objects and gathers each end signal in one list with its frame. A
 * frame is a sixtieth of a second, so the half-second clip lasts 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

class AnimatorTest : public testsupport::RuntimeTest {
protected:
    AnimatorTest() {
        root = GameObject::Create("dialog");
        panel = GameObject::Create("Panel", root);
        group = panel->AddComponent<CanvasGroup>();
        animator = root->AddComponent<Animator>();
        // An ease belongs to the segment that begins at its key: OutCubic on the first alpha key
        // bends the whole fade, while the scale grows evenly.
        animator->AddClip(AnimationClip("Open", 0.5)
                              .Track("Panel", AnimatedProperty::Scale,
                                     {{0, Vec3{0, 0, 1}}, {0.5, Vec3{1, 1, 1}, Ease::Linear}})
                              .Track("Panel", AnimatedProperty::Alpha, {{0, 0.f, Ease::OutCubic}, {0.5, 1.f}}));
        // The empty path means the animator's own object, so this clip turns the root.
        animator->AddClip(AnimationClip("Spin", 1, true).Track("", AnimatedProperty::RotationZ, {{0, 0.f}, {1, 360.f}}));
        animator->onClipEnd().Add([this](const std::string& name) {
            ended.push_back(name + "@" + std::to_string(runtime().clock().frameCount()));
        });
    }
    GameObject* root;
    GameObject* panel;
    CanvasGroup* group;
    Animator* animator;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, AClipPlayedOnceSignalsItsEndWithItsNameOnItsLastFrame) {
    animator->Play("Open");
    EXPECT_EQ(panel->localScale(), Vec3(0, 0, 1));  // the first pose is put at once

    runtime().StepFrames(15);
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 0.5);
    EXPECT_NEAR(panel->localScale().x, 0.5f, 1e-5);
    // OutCubic at half time gives 1 - 0.5 * 0.5 * 0.5 = 0.875, where an even fade would give 0.5.
    EXPECT_NEAR(group->alpha(), 0.875f, 1e-5);  // the eased segment
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(runtime().IsBusy());  // the window loop must not sleep while a clip plays

    runtime().StepFrames(15);
    EXPECT_EQ(ended, std::vector<std::string>{"Open@30"});
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_TRUE(animator->IsName("Open"));
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 1);
    EXPECT_EQ(panel->localScale(), Vec3(1, 1, 1));
    runtime().StepFrames(30);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_FALSE(runtime().IsBusy());
}

TEST_F(AnimatorTest, ALoopingClipWrapsAndNeverSignals) {
    animator->Play("Spin");
    runtime().StepFrames(75);
    // 75 frames are 1.25 turns: the angle wraps to 90 degrees, while the normalized time keeps
    // counting past 1.
    EXPECT_NEAR(root->localRotation(), 90, 1e-3);
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 1.25);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_TRUE(ended.empty());
}

TEST_F(AnimatorTest, PlayRewindsStopHoldsAndDisablingPauses) {
    animator->Play("Open");
    runtime().StepFrames(20);
    animator->Play("Open");
    EXPECT_EQ(animator->normalizedTime(), 0);
    EXPECT_EQ(panel->localScale(), Vec3(0, 0, 1));

    runtime().StepFrames(6);
    animator->SetEnabled(false);
    runtime().StepFrames(60);
    // Six frames are 0.1 of 0.5 seconds, hence 0.2; the 60 frames spent disabled add nothing.
    EXPECT_NEAR(animator->normalizedTime(), 0.2, 1e-9);
    animator->SetEnabled(true);
    runtime().StepFrames(3);
    animator->Stop();
    runtime().StepFrames(60);
    // Nine frames have played in all, 0.15 of 0.5 seconds, and Stop leaves the pose where it was.
    EXPECT_NEAR(panel->localScale().x, 0.3f, 1e-5);
    EXPECT_TRUE(ended.empty());

    testsupport::LogCapture log;
    // An unknown name changes nothing but the log: the animator stays on the clip it had.
    animator->Play("Close");
    EXPECT_TRUE(animator->IsName("Open"));
    EXPECT_TRUE(log.Contains("no clip Close"));
}

}  // namespace
