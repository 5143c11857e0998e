// When the window loop must run a frame, and how much game time a frame after a sleep counts.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Routine.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

class FrameLoopTest : public testsupport::RuntimeTest {};

// A countdown of game time kept in its updates, as a clock on screen is.
class Countdown : public Component {
public:
    Ticks left = kTicksPerSecond;
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        Runtime& runtime = Runtime::Current();
        left -= runtime.clock().deltaTicks();
        if (left > 0) runtime.RequestFrameAt(runtime.clock().now() + left);
    }
};

Routine WaitTwoSeconds() { co_await WaitSeconds{2}; }

TEST(ClockTest, ASleepTheLoopChoseCountsWholeAndOnlyTheWorkBesideItIsCapped) {
    struct Case {
        const char* what;
        double measured, slept, counted;
    } cases[] = {
        {"a plain frame", 1.0 / 60, 0.01, 1.0 / 60},
        {"a second asleep", 1.0, 1.0, 1.0},
        {"a second asleep and a long frame's work", 1.5, 1.0, 1.1},
        {"a stall with no sleep", 2.0, 0, 0.1},
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.Advance(SecondsToTicks(c.measured), SecondsToTicks(c.slept));
        EXPECT_EQ(clock.deltaTicks(), SecondsToTicks(c.counted)) << c.what;
    }
}

TEST_F(FrameLoopTest, AnIdleSceneWaitsForInputAlone) {
    GameObject* canvas = GameObject::CreateRect("Canvas", nullptr, {720, 1280});
    canvas->AddComponent<Canvas>();
    GameObject::CreateRect("Picture", canvas, {100, 100})->AddComponent<Image>();
    runtime().StepFrames(3);
    EXPECT_FALSE(runtime().IsBusy());
    EXPECT_EQ(runtime().NextWake(), std::nullopt);
    const uint64_t drawn = runtime().renderer()->framesDrawn();
    runtime().StepFrames(5);
    EXPECT_EQ(runtime().renderer()->framesDrawn(), drawn) << "an idle scene asks for no redraw";
}

TEST_F(FrameLoopTest, TheNextWakeIsTheEarliestOfWaitsAndRequestsAndMovementKeepsTheLoopAwake) {
    Countdown* countdown = GameObject::Create("Clock")->AddComponent<Countdown>();
    runtime().StepFrames(15);
    const Ticks now = runtime().clock().now();
    EXPECT_FALSE(runtime().IsBusy());
    EXPECT_EQ(runtime().NextWake(), now + countdown->left) << "the countdown's end";

    runtime().routines().Start(WaitTwoSeconds());
    EXPECT_EQ(runtime().NextWake(), now + countdown->left) << "the earlier of the two";
    countdown->SetEnabled(false);
    runtime().Step();
    EXPECT_EQ(runtime().NextWake(), SecondsToTicks(2) + now) << "asked afresh each frame: only the routine's wait";

    GameObject* moving = GameObject::Create("Moving");
    Tween::MoveLocal(moving, {100, 0, 0}, 1.0);
    EXPECT_TRUE(runtime().IsBusy()) << "a tween runs frame by frame";
}

// A tween paced below the frame rate and a sequence waiting through an interval ask only for the frames on which
// they change something, the tween's end included.
TEST_F(FrameLoopTest, APacedTweenAndASequencesWaitAskOnlyForTheFramesThatChangeSomething) {
    const Ticks start = runtime().clock().now();
    GameObject* glow = GameObject::Create("Glow");
    Tween::MoveLocal(glow, {100, 0, 0}, 1.0).SetFramesPerSecond(20);
    bool called = false;
    Sequence::Create().AppendInterval(2).AppendCallback([&] { called = true; });
    runtime().Step();
    EXPECT_FALSE(runtime().IsBusy()) << "neither needs the next frame";
    EXPECT_EQ(runtime().NextWake(), start + SecondsToTicks(0.05)) << "the paced tween's next step";
    runtime().StepSeconds(1.0);
    EXPECT_EQ(glow->localPosition().x, 100) << "its end is stepped exactly";
    EXPECT_EQ(runtime().NextWake(), start + SecondsToTicks(2)) << "then only the sequence's callback";
    runtime().StepSeconds(1.0);
    EXPECT_TRUE(called);
}

// The real loop, on the real-time clock: with nothing moving it runs the frames something asked for and
// sleeps between them.
TEST(FrameLoopRunTest, WithNothingMovingTheLoopRunsOnlyTheFramesAskedFor) {
    testsupport::TempDir data;
    Runtime::Options options = testsupport::HeadlessOptions(data.path());
    options.fixedFps = 0;
    options.render = false;
    Runtime runtime(options);
    Countdown* countdown = GameObject::Create("Clock")->AddComponent<Countdown>();
    countdown->left = SecondsToTicks(0.3);
    auto quitAfterHalfASecond = []() -> Routine {
        co_await WaitSeconds{0.5};
        Runtime::Current().Quit();
    };
    runtime.routines().Start(quitAfterHalfASecond());
    runtime.RunLoop();
    // The first frame, the countdown's end and the quit: at 60 frames a second it would be 30.
    EXPECT_LE(countdown->updates, 4);
    EXPECT_GE(runtime.clock().time(), 0.5) << "game time kept up with the sleeps";
}

}  // namespace
