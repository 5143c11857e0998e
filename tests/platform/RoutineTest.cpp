/*
 * Checks when routines resume, how they nest, what stops them and where their exceptions go. Start
 * runs a routine up to its first wait, and StepFrames then moves the clock and resumes whatever is
 * due. The routines report through pointers to locals of the test, which must outlive them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

class RoutineTest : public testsupport::RuntimeTest {};

// Records the frame on which the wait ended: at 60 frames a second, 0.5 s is 30 frames.
Routine WaitHalfSecond(int64_t* endedOnFrame) {
    co_await WaitSeconds{0.5};
    *endedOnFrame = Runtime::Current().clock().frameCount();
}

TEST_F(RoutineTest, HalfSecondWaitAtSixtyFramesEndsOnTheThirtiethFrame) {
    int64_t ended = -1;
    runtime().routines().Start(WaitHalfSecond(&ended));
    runtime().StepFrames(29);
    EXPECT_EQ(ended, -1);
    runtime().StepFrames(1);
    EXPECT_EQ(ended, 30);
}

Routine Steps(std::vector<std::string>* log) {
    log->push_back("start");
    co_await NextFrame{};
    log->push_back("frame " + std::to_string(Runtime::Current().clock().frameCount()));
    co_await EndOfFrame{};
    log->push_back("end of frame " + std::to_string(Runtime::Current().clock().frameCount()));
    // Three entries exist by now, so the condition stays false until the test pushes a fourth from
    // outside.
    co_await WaitUntil{[log] { return log->size() >= 4; }};
    log->push_back("until");
}

Routine Outer(std::vector<std::string>* log) {
    co_await Steps(log);
    log->push_back("after inner " + std::to_string(Runtime::Current().clock().frameCount()));
}

TEST_F(RoutineTest, StartingRunsToTheFirstWaitAndAwaitingARoutineRunsItToItsEnd) {
    std::vector<std::string> log;
    runtime().routines().Start(Outer(&log));
    ASSERT_EQ(log, std::vector<std::string>{"start"});
    runtime().StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame 1", "end of frame 1"}));
    log.push_back("external");
    runtime().StepFrames(1);
    // The inner routine's end resumes the outer one within the same frame.
    EXPECT_EQ(log.back(), "after inner 2");
    EXPECT_EQ(runtime().routines().runningCount(), 0u);
}

Routine Forever(int* ticks) {
    while (true) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, OwnerDeactivationAndTagsStopRoutines) {
    GameObject* owner = GameObject::Create("owner");
    int owned = 0, tagged = 0, free = 0;
    runtime().routines().Start(Forever(&owned), owner);
    runtime().routines().Start(Forever(&tagged), nullptr, "group");
    runtime().routines().Start(Forever(&free));
    runtime().StepFrames(2);
    owner->SetActive(false);
    runtime().routines().StopTag("group");
    runtime().StepFrames(3);
    // One tick comes from Start itself and one from each of the 2 frames, so 3 at the moment of
    // stopping; the free routine gets 3 more.
    EXPECT_EQ(owned, 3);
    EXPECT_EQ(tagged, 3);
    EXPECT_EQ(free, 6);
    EXPECT_FALSE(runtime().routines().IsTagRunning("group"));
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine CatchesInner(bool* caught) {
    try {
        co_await Throws();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}

TEST_F(RoutineTest, AFailureIsLoggedOrRethrownToTheAwaitingRoutineAndNeverEscapesTheFrame) {
    testsupport::LogCapture log;
    bool caught = false;
    // Nothing awaits this one, so its exception ends in the log; the next one hands its exception
    // to the co_await in CatchesInner.
    runtime().routines().Start(Throws());
    runtime().routines().Start(CatchesInner(&caught));
    EXPECT_NO_THROW(runtime().StepFrames(2));
    EXPECT_TRUE(caught);
    EXPECT_TRUE(log.Contains("routine failed: boom"));
}

}  // namespace
