/*
 * Checks tweens and sequences by stepping a runtime frame by frame and comparing the result with
 * values worked out by hand. Sixty frames make one second, so a tween of 0.3 s lasts 18 frames. A
 * test starts its tweens, steps the frames, then reads the objects and the shared marks vector, to
 * which callbacks append their name and frame. As marks keeps call order, comparing the whole
 * vector shows which callbacks ran, when and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

class TweenTest : public testsupport::RuntimeTest {
protected:
    int64_t frame() { return runtime().clock().frameCount(); }
    // Records "name@frame" when called.
    std::function<void()> Mark(std::string name) {
        // The frame is read when the callback fires, not when Mark is called. The name is copied
        // into the lambda, but marks is reached through this, so the callback must not outlive the
        // fixture.
        return [this, name] { marks.push_back(name + "@" + std::to_string(frame())); };
    }
    std::vector<std::string> marks;
};

TEST_F(TweenTest, ACubicOutFlightOfThreeTenthsEndsExactlyOnTheEighteenthFrame) {
    GameObject* card = GameObject::Create("card");
    card->SetLocalPosition({100, 0, 0});
    Tween::MoveLocal(card, {200, 0, 1}, 0.3).SetEase(Ease::OutCubic).OnComplete(Mark("landed"));

    runtime().StepFrames(9);  // half the time: cubic out has covered 7/8 of the way
    // Cubic out at half time gives 1 - 0.5^3 = 0.875, so x = 100 + 0.875 * 100 = 187.5.
    EXPECT_NEAR(card->localPosition().x, 187.5f, 1e-3);
    runtime().StepFrames(8);
    // Frame 17 of 18 must still fall short: 1 - (1/18)^3 leaves x at about 199.98.
    EXPECT_TRUE(marks.empty());
    EXPECT_LT(card->localPosition().x, 200);
    runtime().StepFrames(1);
    // Compared without tolerance: the last frame has to store the end value itself, not an
    // interpolation that comes close to it.
    EXPECT_EQ(card->localPosition(), Vec3(200, 0, 1));
    EXPECT_EQ(marks, std::vector<std::string>{"landed@18"});
    EXPECT_FALSE(runtime().tweens().HasActive());
}

TEST_F(TweenTest, ATweenMadeMidRunCountsFromTheFrameItWasMade) {
    GameObject* o = GameObject::Create("o");
    runtime().StepFrames(5);
    Tween::Scale(o, {2, 2, 1}, 0.3).OnComplete(Mark("done"));
    runtime().StepFrames(18);
    // Made at frame 5 and 18 frames long, so it ends at 5 + 18 = 23.
    EXPECT_EQ(marks, std::vector<std::string>{"done@23"});
    EXPECT_EQ(o->localScale(), Vec3(2, 2, 1));
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop walks the numeric values from Linear to InOutBounce, so an ease declared outside
    // that range is not checked here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        // Exact equality at both ends is what lets other tests compare final positions without a
        // tolerance.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0), 0.0);
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0), 1.0);
    }
    struct Case {
        Ease ease;
        double t, expected;
    };
    // Midway values pin the shape of the curve. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625 and its
    // mirror at 0.75 is 1 - 0.0625 = 0.9375; OutQuart at 0.5 is 1 - 0.5^4 = 0.9375.
    for (Case c : {Case{Ease::Linear, 0.25, 0.25}, Case{Ease::InQuad, 0.5, 0.25}, Case{Ease::OutQuad, 0.5, 0.75},
                   Case{Ease::OutCubic, 0.5, 0.875}, Case{Ease::InOutCubic, 0.25, 0.0625},
                   Case{Ease::InOutCubic, 0.75, 0.9375}, Case{Ease::OutQuart, 0.5, 0.9375},
                   Case{Ease::InOutSine, 0.5, 0.5}, Case{Ease::OutBounce, 0.5, 0.765625}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-9);
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.3), 0.0);   // pulls back first
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7), 1.0);  // overshoots
}

TEST_F(TweenTest, AfterItsDelayATweenStartsFromWhereTheTargetIsThen) {
    GameObject* o = GameObject::Create("o");
    Tween::MoveLocal(o, {10, 0, 0}, 0.5).SetDelay(0.5).OnStart(Mark("start"));
    runtime().StepFrames(10);
    o->SetLocalPosition({-10, 0, 0});  // moved while the tween waits
    runtime().StepFrames(20);
    // The delay of 0.5 s is 30 frames (10 + 20). OnStart fires when the delay is over, not when
    // the tween is made.
    EXPECT_EQ(marks, std::vector<std::string>{"start@30"});
    EXPECT_EQ(o->localPosition(), Vec3(-10, 0, 0));
    runtime().StepFrames(15);
    // Fifteen of 30 frames is halfway from -10 to 10, which is 0. A start captured at creation
    // would give 5 instead.
    EXPECT_NEAR(o->localPosition().x, 0, 1e-4);
}

TEST_F(TweenTest, RelativeTweensAddTheirValueToTheStart) {
    GameObject* o = GameObject::Create("o");
    o->SetLocalPosition({5, 5, 0});
    Tween::MoveLocal(o, {0, 400, 0}, 0.2).SetRelative();
    Tween::RotateZ(o, -360, 0.2);
    runtime().StepFrames(12);
    EXPECT_EQ(o->localPosition(), Vec3(5, 405, 0));
    // The angle is kept as -360 and not wrapped to 0, so a full turn is a real movement.
    EXPECT_EQ(o->localRotation(), -360);
}

TEST_F(TweenTest, LoopsRestartFromTheCapturedStartOrComeBackAsAYoyo) {
    auto* glow = GameObject::Create("glow")->AddComponent<Graphic>();
    glow->SetColor({1, 0, 0, 1});
    // A loop count of -1 repeats without end, so this tween is still active when the test
    // finishes.
    Tween::ColorTo(glow, Color::White().WithAlpha(0), 0.5).SetLoops(-1);
    float yoyo = 1;
    // With no target object, the tween reads and writes the local through the two lambdas. It goes
    // 1 to 0, then back to 1, and ends at frame 60 while the local is still in scope.
    Tween::Float(nullptr, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 0, 0.5)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Mark("yoyo"));

    runtime().StepFrames(45);  // one and a half passes
    EXPECT_NEAR(glow->color().g, 0.5f, 1e-5);
    EXPECT_NEAR(glow->alpha(), 0.5f, 1e-5);
    EXPECT_NEAR(yoyo, 0.5f, 1e-5);
    runtime().StepFrames(15);
    EXPECT_EQ(yoyo, 1);
    EXPECT_EQ(marks, std::vector<std::string>{"yoyo@60"});
    runtime().StepFrames(120);
    // Frame 180 is exactly six passes of 30, where the pass that ends meets the one that begins;
    // the start colour must win over the end colour.
    EXPECT_EQ(glow->color(), (Color{1, 0, 0, 1}));  // a new pass begins from the colour captured at the start
    EXPECT_TRUE(runtime().tweens().HasActive());
}

TEST_F(TweenTest, ASequencePlaysItsStepsIntervalsAndCallbacksInOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // Join starts with the tween appended before it, so b ends at frame 15 and a at 30. The
    // interval of 18 frames leads to 48, and the scale adds 6 to reach 54. InsertCallback takes a
    // time from the start of the sequence, 0.1 s or frame 6, whatever was appended before it.
    Sequence::Create()
        .Append(Tween::MoveLocal(a, {100, 0, 0}, 0.5).OnComplete(Mark("a moved")))
        .Join(Tween::MoveLocal(b, {0, 100, 0}, 0.25).OnComplete(Mark("b moved")))
        .AppendInterval(0.3)
        .AppendCallback(Mark("after interval"))
        .Append(Tween::Scale(a, {0, 0, 1}, 0.1).OnStart(Mark("shrink")))
        .InsertCallback(0.1, Mark("inserted"))
        .OnComplete(Mark("sequence"));

    runtime().StepFrames(15);
    EXPECT_EQ(b->localPosition(), Vec3(0, 100, 0));
    EXPECT_NEAR(a->localPosition().x, 50, 1e-3);
    runtime().StepFrames(60);
    // Two marks share frame 48: the callback was appended before the scale, so it comes first.
    EXPECT_EQ(marks, (std::vector<std::string>{"inserted@6", "b moved@15", "a moved@30", "after interval@48",
                                               "shrink@48", "sequence@54"}));
    EXPECT_EQ(a->localScale(), Vec3(0, 0, 1));
}

TEST_F(TweenTest, AYoyoSequenceReturnsItsTweensAndFiresItsCallbacksOnlyGoingForward) {
    GameObject* o = GameObject::Create("o");
    Sequence::Create()
        .Append(Tween::MoveLocal(o, {60, 0, 0}, 0.5))
        .AppendCallback(Mark("end of pass"))
        .SetLoops(4, LoopType::Yoyo);
    runtime().StepFrames(45);
    // Frame 45 is halfway through the second pass, which runs backward from 60, so x is 30.
    EXPECT_NEAR(o->localPosition().x, 30, 1e-3);
    runtime().StepFrames(75);
    EXPECT_EQ(o->localPosition(), Vec3(0, 0, 0));
    // The four passes end at frames 30, 60, 90 and 120. Passes two and four run backward and leave
    // no mark.
    EXPECT_EQ(marks, (std::vector<std::string>{"end of pass@30", "end of pass@90"}));
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    GameObject* o = GameObject::Create("o");
    Tween stopped = Tween::MoveLocal(o, {60, 0, 0}, 1).OnComplete(Mark("stopped"));
    runtime().StepFrames(30);
    stopped.Kill();
    runtime().StepFrames(60);
    // Half of a one-second move to 60 is 30. The 60 frames after Kill would have finished it, so
    // an unchanged x proves that it stopped.
    EXPECT_NEAR(o->localPosition().x, 30, 1e-3);
    EXPECT_FALSE(stopped.IsActive());

    Tween finished = Tween::Scale(o, {3, 3, 1}, 1).OnComplete(Mark("finished"));
    runtime().StepFrames(1);
    // Complete sets the end value and runs the callback at once, without waiting for a frame,
    // hence the mark at frame 91 (30 + 60 + 1).
    finished.Complete();
    EXPECT_EQ(o->localScale(), Vec3(3, 3, 1));
    EXPECT_EQ(marks, std::vector<std::string>{"finished@91"});
    finished.Kill(true);  // a handle kept after the end does nothing
    // Setters on the handle of an ended tween are ignored too, so "late" is never marked.
    stopped.SetDelay(1).OnComplete(Mark("late"));
    runtime().StepFrames(5);
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(TweenTest, KillByTargetReachesSequencesHoldingItAndCanCompleteThem) {
    GameObject* o = GameObject::Create("o");
    GameObject* other = GameObject::Create("other");
    Sequence::Create().Append(Tween::MoveLocal(o, {10, 0, 0}, 0.5)).AppendCallback(Mark("sequence end"));
    Tween::RotateZ(o, 90, 1).OnComplete(Mark("rotated"));
    Tween keep = Tween::MoveLocal(other, {5, 0, 0}, 1);
    runtime().StepFrames(3);
    ASSERT_TRUE(runtime().tweens().IsTweening(o));

    // The count is of top-level tweens: the sequence, found through the move inside it, and the
    // rotation. Completing the sequence also runs its remaining callback, at the current frame 3.
    EXPECT_EQ(runtime().tweens().Kill(o, true), 2);
    EXPECT_FALSE(runtime().tweens().IsTweening(o));
    EXPECT_EQ(o->localPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(o->localRotation(), 90);
    EXPECT_EQ(marks, (std::vector<std::string>{"sequence end@3", "rotated@3"}));
    EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesSilently) {
    GameObject* o = GameObject::Create("o");
    Tween alone = Tween::MoveLocal(o, {10, 0, 0}, 0.5).OnComplete(Mark("alone"));
    // Losing the target ends the scale but not its place in the timeline: the callback still waits
    // for the full 0.2 s, frame 12.
    Sequence::Create().Append(Tween::Scale(o, {2, 2, 1}, 0.2)).AppendCallback(Mark("sequence goes on"));
    runtime().StepFrames(5);
    GameObject::DestroyImmediate(o);
    runtime().StepFrames(40);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_EQ(marks, std::vector<std::string>{"sequence goes on@12"});
    EXPECT_FALSE(runtime().tweens().HasActive());
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOtherTweensCarryOn) {
    testsupport::LogCapture log;
    GameObject* o = GameObject::Create("o");
    // The exception is thrown at frame 6, while the scale still has 6 frames to go; it must not
    // leave the update loop.
    Tween::MoveLocal(o, {1, 0, 0}, 0.1).OnComplete([] { throw std::runtime_error("boom"); });
    Tween::Scale(o, {2, 2, 1}, 0.2).OnComplete(Mark("other"));
    runtime().StepFrames(12);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(marks, std::vector<std::string>{"other@12"});
}

TEST_F(TweenTest, ACallbackMayStartTheNextTweenWhichBeginsInTheSameFrame) {
    GameObject* o = GameObject::Create("o");
    // The pointer is captured by value, since the lambda runs in a later frame.
    Tween::MoveLocal(o, {10, 0, 0}, 0.1).OnComplete([o] { Tween::MoveLocal(o, {10, 20, 0}, 0.1); });
    runtime().StepFrames(6);
    // The second move counts from frame 6, where it has covered no distance yet, and so ends at
    // frame 12.
    EXPECT_EQ(o->localPosition(), Vec3(10, 0, 0));
    EXPECT_TRUE(runtime().tweens().HasActive());
    runtime().StepFrames(6);
    EXPECT_EQ(o->localPosition(), Vec3(10, 20, 0));
}

}  // namespace
