/*
 * Checks placement rules, group moves, history, scoring and stock deals on a headless four-suit
 * Spider table. A test lays cards straight onto piles, which adds nothing to the history, then
 * drives the game, the moving group or ShareData and reads back the piles, history_, score_ and
 * announcements_. Animated moves finish only as frames run, so those tests call Settle() before
 * they look at the result. Piles 0 to 9 are columns, 10 to 17 foundations and 18 to 22 stock.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

// Suits count from 1 to 4 and ranks from 1 to 13, so ids run from 0 to 51: Id(2, 7) is 13 + 6 =
// 19.
int Id(int suit, int rank) { return (suit - 1) * 13 + rank - 1; }

class RulesAndMovesTest : public TableHarness {
protected:
    void SetUp() override { Build<Spider>(ShareData::DIFFICULTY_4); }
};

TEST_F(RulesAndMovesTest, PlacementAndRunTestsFollowTheirModes) {
    Lay(0, {Id(1, 8)}, 1);
    Lay(1, {Id(2, 9)}, 1);
    const Card& sevenOfTwo = CardAt(Id(2, 7));
    struct Case {
        int pile;
        PlayMode mode;
        PlayMode3 order;
        bool fits;
    };
    // The seven of suit 2 meets an eight of suit 1, a nine of its own suit and the empty pile 5.
    // The eight passes on rank and differs in colour, so it fits under ALTERNATING_COLOR but not
    // under SAME_COLOR or SAME_FAMILY. The nine fails on rank, and an empty pile accepts the card
    // even when a suit match is asked for.
    for (Case c : {Case{0, PlayMode::DOESNT_MATTER, PlayMode3::DESCENDING, true},
                   Case{1, PlayMode::DOESNT_MATTER, PlayMode3::DESCENDING, false},
                   Case{5, PlayMode::SAME_FAMILY, PlayMode3::DESCENDING, true},
                   Case{0, PlayMode::SAME_FAMILY, PlayMode3::DESCENDING, false},
                   Case{0, PlayMode::ALTERNATING_COLOR, PlayMode3::DESCENDING, true},
                   Case{0, PlayMode::SAME_COLOR, PlayMode3::DESCENDING, false},
                   Case{0, PlayMode::DOESNT_MATTER, PlayMode3::ASCENDING, false}})
        EXPECT_EQ(Game::CanCardBePlaced(Pile(c.pile), sevenOfTwo, c.mode, c.order), c.fits)
            << "pile " << c.pile << " mode " << int(c.mode) << " order " << int(c.order);

    // The suit changes between index 1 and index 2, so a suit run from 0 fails while one from 2
    // holds. Picking up follows the suit rule too: the nine is refused because the eight above it
    // belongs to suit 4.
    Lay(2, {Id(3, 10), Id(3, 9), Id(4, 8), Id(4, 7)}, 4);
    EXPECT_FALSE(Game::TestCardsUpToTop(Pile(2), 0, PlayMode::SAME_FAMILY));
    EXPECT_TRUE(Game::TestCardsUpToTop(Pile(2), 0, PlayMode::DOESNT_MATTER));
    EXPECT_TRUE(Game::TestCardsUpToTop(Pile(2), 2, PlayMode::SAME_FAMILY));
    EXPECT_TRUE(Game::TestCardsUpToTop(Pile(2), 3, PlayMode::SAME_FAMILY)) << "the top card alone";
    EXPECT_FALSE(game_->AddCardToMovementTest(CardAt(Id(3, 9))));
    EXPECT_TRUE(game_->AddCardToMovementTest(CardAt(Id(4, 8))));
}

TEST_F(RulesAndMovesTest, ConfigurationErrorsRaiseTheirMessages) {
    try {
        game_->SetCardFamilies(0, 1, 2, 3);
        FAIL() << "no failure";
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "Card families can be between 1 and 4");
    }
    try {
        game_->GetDiscardStack();
        FAIL() << "no failure";
    } catch (const std::logic_error& failure) {
        EXPECT_STREQ(failure.what(), "No discard stack specified");
    }
    EXPECT_EQ(game_->GetMainStack(), &Pile(18));
    EXPECT_TRUE(game_->MainStacksContain(22));
    EXPECT_TRUE(game_->FoundationStacksContain(17));
    EXPECT_FALSE(game_->FoundationStacksContain(18));
    EXPECT_FALSE(game_->DiscardStacksContain(12));
}

TEST_F(RulesAndMovesTest, RecentMoveBackLooksAtTheLastFiveEntriesButNeverTheFirst) {
    Lay(0, {Id(1, 5)}, 1);
    Card& five = CardAt(Id(1, 5));
    history_.Add({&five}, &Pile(3));
    EXPECT_FALSE(Game::MovementDoneRecently(five, Pile(3))) << "the first entry is never examined";
    // The pile in an entry is the one the card left, so going back to pile 4 now counts as a
    // recent move.
    history_.Add({&five}, &Pile(4));
    EXPECT_TRUE(Game::MovementDoneRecently(five, Pile(4)));
    // These bring the history to seven entries, 0 to 6. The window covers 2 to 6, so the move from
    // pile 4 at index 1 has dropped out of it.
    for (int n = 0; n < 5; ++n) history_.Add({&CardAt(Id(2, 1))});
    EXPECT_FALSE(Game::MovementDoneRecently(five, Pile(4))) << "six entries back";
}

TEST_F(RulesAndMovesTest, AnimatedRunLandsTogetherAndAnnouncesOnce) {
    Lay(0, {Id(1, 9), Id(1, 8), Id(1, 7), Id(1, 6)}, 4);
    Lay(1, {Id(2, 10)}, 1);
    moving_->Add(&CardAt(Id(1, 9)));
    ASSERT_EQ(moving_->GetSize(), 4);
    moving_->MoveToDestination(&Pile(1), true);
    EXPECT_TRUE(game_->isMovingCard);
    runtime().StepFrames(10);
    EXPECT_EQ(announcements_, 0) << "still flying";
    Settle();
    EXPECT_EQ(announcements_, 1);
    EXPECT_FALSE(game_->isMovingCard);
    EXPECT_EQ(Ids(1), (std::vector<int>{Id(2, 10), Id(1, 9), Id(1, 8), Id(1, 7), Id(1, 6)}));
    // The six ends at index 4 of the pile and face-up cards lie 35 apart, hence 4 * 35 = 140
    // downwards.
    EXPECT_EQ(CardAt(Id(1, 6)).GetPosition(), platform::Vec3(0, -140, 1));
    ASSERT_EQ(history_.Count(), 1);
    // One entry covers the whole group and keeps a source pile for each of its four cards.
    EXPECT_EQ(history_.GetRecords()[0].GetStacks(), std::vector<Stack*>(4, &Pile(0)));
}

TEST_F(RulesAndMovesTest, MoveOptionsDecideRecordingScoringAnnouncingAndLayout) {
    struct Case {
        int option;
        std::vector<int> recorded;
        int score, announcements;
        float eightY;
    };
    const int nine = Id(1, 9), eight = Id(1, 8);
    // Only option 0 announces the move. Undo takes off 130, the points of a full run, although
    // just two cards leave the foundation. A foundation does not spread its cards, so the eight
    // starts at y 0 and stays there under OPTION_NO_RECORD, which skips the new layout.
    for (const Case& c : std::vector<Case>{{0, {nine, eight}, 500, 1, -35},
                                           {ShareData::OPTION_UNDO, {}, 370, 0, -35},
                                           {ShareData::OPTION_NO_RECORD, {}, 500, 0, 0},
                                           {ShareData::OPTION_REVERSED_RECORD, {eight, nine}, 500, 0, -35}}) {
        SCOPED_TRACE(c.option);
        Pile(3).Reset();
        Lay(10, {nine, eight}, 2);
        history_.Reset();
        score_.Init(500, 0, 0);
        announcements_ = 0;
        ShareData::MoveToStack({&CardAt(nine), &CardAt(eight)}, &Pile(3), c.option, false);
        EXPECT_EQ(Ids(3), (std::vector<int>{nine, eight}));
        EXPECT_FALSE(game_->isMovingCard);
        std::vector<int> recorded;
        for (const auto& entry : history_.GetSaveData())
            recorded.insert(recorded.end(), entry.cards.begin(), entry.cards.end());
        EXPECT_EQ(recorded, c.recorded);
        EXPECT_EQ(score_.GetScore(), c.score) << "taking cards back off a foundation costs the run's points";
        EXPECT_EQ(announcements_, c.announcements);
        EXPECT_EQ(CardAt(eight).GetPosition().y, c.eightY) << "laid out again";
    }
}

TEST_F(RulesAndMovesTest, ThirdStockDealAsksForAnInterstitialOnceEnoughGamesAreWon) {
    int asked = 0;
    auto& spider = static_cast<Spider&>(*game_);
    spider.requestInterstitial = [&asked] { ++asked; };
    spider.interstitialWinThreshold = 3;
    runtime().prefs().SetInt(PrefsKey::Wining_Code, 3);
    for (int column = 0; column < 10; ++column) Lay(column, {Id(column % 4 + 1, 13)}, 1);
    // Each stock pile gets ten ids of the second pack, from 52 to 61 in pile 18 up to 92 to 101 in
    // pile 22, so none collides with the Kings in the columns.
    for (int stock = 18; stock <= 22; ++stock) {
        std::vector<int> row;
        for (int n = 0; n < 10; ++n) row.push_back(52 + (stock - 18) * 10 + n);
        Lay(stock, row, 0);
    }
    for (int deal = 1; deal <= 4; ++deal) {
        ASSERT_EQ(DealFromStock(), 1);
        EXPECT_EQ(asked, deal >= 3 ? 1 : 0) << "after deal " << deal;
    }
    // Four deals are done; undoing two makes the next one the third again. With 2 wins against a
    // threshold of 3 it must not ask a second time.
    runtime().prefs().SetInt(PrefsKey::Wining_Code, 2);
    history_.Undo();
    Settle();
    history_.Undo();
    Settle();
    ASSERT_EQ(DealFromStock(), 1);
    EXPECT_EQ(asked, 1) << "not yet enough wins";
}

TEST_F(RulesAndMovesTest, DroppingNowhereSendsTheGroupBackUntouched) {
    Lay(0, {Id(1, 9), Id(1, 8)}, 2);
    score_.Init(40, 3, 0);
    moving_->Add(&CardAt(Id(1, 9)), {100, 100});
    moving_->SetMoveStarted(true);
    EXPECT_EQ(CardAt(Id(1, 8)).gameObject().parent(), dragLayer_);
    // The group keeps its spacing on the drag layer, one step of 35 below the nine.
    EXPECT_EQ(CardAt(Id(1, 8)).GetPosition().y, -35.f);
    moving_->Move({30, -20});
    moving_->ReturnToOldPosition();
    Settle();
    EXPECT_EQ(CardAt(Id(1, 8)).GetPosition(), platform::Vec3(0, -35, 0));
    EXPECT_EQ(CardAt(Id(1, 8)).GetStackId(), 0);
    EXPECT_TRUE(moving_->IsEmpty());
    EXPECT_EQ(score_.GetScore(), 40);
    EXPECT_EQ(score_.GetStep(), 3);
    EXPECT_EQ(history_.Count(), 0);
}

TEST_F(RulesAndMovesTest, ScoreNeverFallsBelowZeroAndTheBonusRewardsFewMoves) {
    // An undo costs 5 points, so 3 would become -2 and is held at 0. It also counts as a step,
    // taking 10 to 11.
    score_.Init(3, 10, 0);
    score_.Undo();
    EXPECT_EQ(score_.GetScore(), 0);
    EXPECT_EQ(score_.GetStep(), 11);
    struct Case {
        int difficulty, steps, bonus;
    };
    // The bonus is what remains of a move allowance, and nothing once that is used up: 200 - 150 =
    // 50 for difficulty 4, 100 - 80 = 20 for difficulty 10, and no deduction for 250 steps at
    // difficulty 2.
    for (Case c : {Case{4, 150, 50}, Case{1, 200, 0}, Case{2, 250, 0}, Case{10, 80, 20}, Case{11, 100, 0}}) {
        score_.Init(1000, c.steps, 0);
        score_.AddExtraScore(c.difficulty);
        EXPECT_EQ(score_.GetScore(), 1000 + c.bonus) << c.difficulty << " in " << c.steps;
    }
}

}  // namespace
}  // namespace TorvelGame::testing
