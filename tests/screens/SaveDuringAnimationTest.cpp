// The app losing focus (or closed, or left with the back key) at any frame of a timed sequence of the table, then
// killed: the next start restores the table that sequence leaves when it runs undisturbed, and one undo takes it back.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Input.h"
#include "play/TableCheck.h"
#include "tests/screens/ProgramTable.h"

namespace TorvelGame::testing {
namespace {

class SaveDuringAnimationTest : public ProgramTable {
protected:
    void Background() { runtime().input().InjectFocus(false); }

    // Runs the sequence once undisturbed to learn its result, then again and again, leaving it
    // after 0, 1, 2 and so on frames (0, 3, 6 with framesApart 3). Each round must restore that
    // same result, and its undo must give back the starting piles for the next round.
    void LeaveAtEveryFrameOf(const std::function<void()>& start, const std::function<void(int frames)>& leave,
                             int framesApart = 1) {
        const GameSaveData before = Position();
        start();
        Settle();
        const GameSaveData after = Position();
        Undo();
        ASSERT_EQ(Position().stacks, before.stacks);
        for (int frames = 0; frames < 300; frames += framesApart) {
            // Score and step are compared as differences from this round's own start, because an
            // undo need not return them to their first values. If a round starts one point lower
            // than the first did, it must also end one point lower.
            const GameSaveData from = Position();
            start();
            Frames(frames);
            // Read before leave, because StartProgram settles the table and it would look quiet
            // afterwards. The round that finds the sequence finished is still checked in full
            // before the loop ends.
            const bool underWay = !TableIsQuiet();
            leave(frames);
            StartProgram();
            const GameSaveData restored = Position();
            EXPECT_EQ(TableCheck::Fault(restored), std::nullopt) << "after " << frames << " frames";
            EXPECT_EQ(restored.stacks, after.stacks) << "after " << frames << " frames";
            EXPECT_EQ(restored.cardState, after.cardState) << "after " << frames << " frames";
            EXPECT_EQ(restored.records, after.records) << "after " << frames << " frames";
            EXPECT_EQ(restored.score - from.score, after.score - before.score) << "after " << frames << " frames";
            EXPECT_EQ(restored.step - from.step, after.step - before.step) << "after " << frames << " frames";
            Undo();
            // An assert, as a further round from other piles could not be compared with `after`.
            ASSERT_EQ(Position().stacks, before.stacks) << "after " << frames << " frames";
            if (!underWay) return;
        }
        FAIL() << "the sequence never ended";
    }
};

TEST_F(SaveDuringAnimationTest, AStockDealAfterAMove) {
    for (const MoveRecord& step : Deal().GetMoveRecords())
        if (step.type == MoveRecord::MoveCard) {
            // One move first, so the undo list already has an entry when the row is dealt.
            Play(step);
            Settle();
            break;
        }
    ASSERT_EQ(Position().step, 1);
    LeaveAtEveryFrameOf([this] { TapStock(); }, [this](int) { Background(); });
}

TEST_F(SaveDuringAnimationTest, AStockDealClosedOrLeftWithTheBackKey) {
    LeaveAtEveryFrameOf([this] { TapStock(); },
                        [this](int frames) {
                            // The frame counts rise by 3, so odd and even take turns: 0 and 6
                            // press Escape, 3 and 9 quit. An even distance would try only one of
                            // the two ways.
                            if (frames % 2)
                                runtime().Quit();
                            else
                                runtime().input().InjectKey("Escape");
                        },
                        3);
}

TEST_F(SaveDuringAnimationTest, AMoveThatCompletesARunAndTheRunsRemoval) {
    for (const MoveRecord& step : Deal().GetMoveRecords()) {
        const int home = FoundationCards();
        Play(step);
        Settle();
        // A completed run shows as more cards on the foundations than before the step.
        if (step.type == MoveRecord::MoveCard && FoundationCards() > home) {
            // Takes back the move and the removal of the run, so the same step can be played again
            // from the table it was recorded for.
            Undo();
            LeaveAtEveryFrameOf([&] { Play(step); }, [this](int) { Background(); });
            return;
        }
    }
    FAIL() << "no move of the recorded solution completes a run";
}

}  // namespace
}  // namespace TorvelGame::testing
