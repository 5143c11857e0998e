// The bar above the table follows the game in progress: its score, clock and move count as a player plays.
#include <gtest/gtest.h>

#include <string>

#include "app/UIManager.h"
#include "app/UITop.h"
#include "play/GameScore.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "table/ShareData.h"
#include "table/Tools.h"
#include "tests/screens/ProgramTable.h"

namespace TorvelGame::testing {
namespace {

class StatusBarTest : public ProgramTable {
protected:
    // Expected texts are built from the live score object at each call, as a localized label, one
    // space and the value. The same checks run at several moments, so the message tells which one
    // failed.
    static void ExpectShowsTheGame(const char* when) {
        const UITop& bar = *UIManager::Instance()->GetUIView<UITop>();
        const GameScore& score = *ShareData::registry().gameScore;
        const I18NManager& texts = I18NManager::Instance();
        EXPECT_EQ(bar.ScoreText(), texts.Localize(LocalizationKey::MENU_SCORE) + " " + std::to_string(score.GetScore()))
            << when;
        EXPECT_EQ(bar.TimeText(), texts.Localize(LocalizationKey::MENU_TIME) + " " + score.TimeString()) << when;
        EXPECT_EQ(bar.StepText(), texts.Localize(LocalizationKey::MENU_MOVES) + " " + std::to_string(score.GetStep()))
            << when;
    }
};

TEST_F(StatusBarTest, ShowsTheScoreClockAndMovesAsTheyChange) {
    Settle();
    ExpectShowsTheGame("dealt");
    const GameScore& score = *ShareData::registry().gameScore;
    const int scoreBefore = score.GetScore();
    const int64_t timeBefore = score.GetTime();

    Play(Deal().GetMoveRecords().at(0));
    Frames(1);
    // These asserts prove the move changed the step count and score. Otherwise a bar still showing
    // its first texts would pass the next check.
    ASSERT_EQ(score.GetStep(), 1);
    ASSERT_NE(score.GetScore(), scoreBefore);
    ExpectShowsTheGame("after a move");

    // Enough frames for the clock to advance, which the assert confirms before the bar is compared
    // again.
    Frames(150);
    ASSERT_GT(score.GetTime(), timeBefore);
    ExpectShowsTheGame("the clock on");

    Undo();
    Frames(1);
    // Only agreement between bar and score is checked here, whatever values the undo leaves.
    ExpectShowsTheGame("after an undo");
}

}  // namespace
}  // namespace TorvelGame::testing
