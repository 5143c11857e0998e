/*
 * Plays four-suit Spider through the harness: the opening deal, stock rows, collected runs, undo,
 * double taps, hints and pile positions. Most tests build a small position with Lay(), make one
 * move or ask for one suggestion, and compare piles, score and history. The harness answers each
 * announced move with TestAfterMove(), so a completed run is collected while Settle() runs and not
 * in the call that made the move. Comparing Table() snapshots shows that an undo restores order,
 * facing and visibility as well as card ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

// Spider with four suits: card id (suit - 1) * 13 + rank - 1 in the first pack, + 52 in the second.
int Id(int suit, int rank, int pack = 0) { return pack * 52 + (suit - 1) * 13 + rank - 1; }

// Ids of a one-suit run from `high` down to `low`.
std::vector<int> SuitRun(int suit, int high, int low, int pack = 0) {
    // Cards come bottom first, as Lay() expects: SuitRun(1, 13, 2) gives the twelve ids 12 down to
    // 1.
    std::vector<int> ids;
    for (int rank = high; rank >= low; --rank) ids.push_back(Id(suit, rank, pack));
    return ids;
}

class SpiderTest : public TableHarness {
protected:
    void SetUp() override { Build<Spider>(ShareData::DIFFICULTY_4); }

    void DealInOrder() {
        std::vector<int> order(104);
        std::iota(order.begin(), order.end(), 0);
        // The last id ends on top of the deal pile, so cards are dealt from 103 downwards.
        PrepareDeck(order);
        game_->DealCards();
        EXPECT_TRUE(game_->isAutoPlay);
        Settle();
        EXPECT_FALSE(game_->isAutoPlay);
    }
};

TEST_F(SpiderTest, InitialDealFillsColumnsAndStockFromTheTopOfTheDeck) {
    DealInOrder();
    // Four columns of six and six of five take 54 cards, ids 103 to 50. The other 50 make five
    // stock rows.
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        ASSERT_EQ(Pile(column).GetSize(), column < 4 ? 6 : 5);
        EXPECT_EQ(Pile(column).GetFirstUpCardPos(), Pile(column).GetSize() - 1) << "only the top card is face up";
        EXPECT_TRUE(Pile(column).GetTopCard()->IsIdel());
    }
    for (int stock = 18; stock <= 22; ++stock) EXPECT_EQ(Pile(stock).GetSize(), 10) << stock;
    EXPECT_EQ(Pile(0).GetCard(0)->Id, 103) << "the first card dealt is the last of the prepared order";
    EXPECT_EQ(Pile(9).GetCard(0)->Id, 94);
    // Pile 18 doubles as the deal pile. Piles 22 to 19 take ids 49 to 10 from it, and 9 to 0 stay
    // behind.
    EXPECT_EQ(Pile(18).GetTopCard()->Id, 9) << "the deal pile keeps the first ten";
    EXPECT_EQ(history_.Count(), 0);
    EXPECT_EQ(score_.GetScore(), 0);
    // Face-down cards lie 12 apart, closer than face-up ones.
    EXPECT_EQ(Pile(0).GetCard(1)->GetPosition().y, -12.f);
}

TEST_F(SpiderTest, StockDealsComeFromTheHighestPileAndOneUndoPutsTheRowBack) {
    DealInOrder();
    const std::vector<CardView> dealt = Table();
    const std::vector<int> pile22 = Ids(22);
    ASSERT_EQ(DealFromStock(), 1);
    EXPECT_TRUE(Pile(22).IsEmpty());
    EXPECT_EQ(Pile(0).GetTopCard()->Id, pile22.back()) << "column 0 gets the top card";
    EXPECT_EQ(Pile(9).GetTopCard()->Id, pile22.front());
    for (int column = 0; column < 10; ++column) EXPECT_TRUE(Pile(column).GetTopCard()->IsUp());
    EXPECT_EQ(score_.GetScore(), 0);
    EXPECT_EQ(score_.GetStep(), 1);
    EXPECT_EQ(announcements_, 1);

    // History and score are undone separately here so that pile 22 can be checked before any frame
    // runs. The undo is itself a step, which makes two, and its 5 points cannot take the score
    // below 0.
    ASSERT_TRUE(history_.Undo());
    EXPECT_EQ(Ids(22), pile22) << "back at once, the old top card on top";
    score_.Undo();
    Settle();
    EXPECT_EQ(Table(), dealt);
    EXPECT_EQ(score_.GetScore(), 0);
    EXPECT_EQ(score_.GetStep(), 2);

    // The undone row is available again, so five deals succeed, each emptying the highest filled
    // pile, and the sixth answers 0.
    for (int expectedEmpty : {22, 21, 20, 19, 18}) {
        ASSERT_EQ(DealFromStock(), 1);
        EXPECT_TRUE(Pile(expectedEmpty).IsEmpty()) << expectedEmpty;
        EXPECT_FALSE(expectedEmpty > 18 && Pile(expectedEmpty - 1).IsEmpty());
    }
    EXPECT_EQ(DealFromStock(), 0);
}

TEST_F(SpiderTest, RestrictedDealRefusesARowWhileAColumnIsEmpty) {
    DealInOrder();
    Pile(5).Reset();
    // A stored 0 means the restriction is on. The refusal answers -1, unlike the 0 for an
    // exhausted stock, and leaves the row in its pile.
    SettingManager::Instance().SetRestrictedDeal(0);
    EXPECT_EQ(DealFromStock(), -1);
    EXPECT_EQ(Pile(22).GetSize(), 10);
    SettingManager::Instance().SetRestrictedDeal(1);
    EXPECT_EQ(DealFromStock(), 1);
    EXPECT_EQ(Pile(5).GetSize(), 1);
}

TEST_F(SpiderTest, MoveThatUncoversACardAndCompletesARunIsTakenBackByOneUndo) {
    std::vector<int> column0 = SuitRun(1, 13, 2);
    // A face-down eight goes under the twelve-card run, so that collecting the run has a card to
    // uncover. The face-down five under the Ace does the same for the move itself.
    column0.insert(column0.begin(), Id(2, 8));
    Lay(0, column0, 12);
    Lay(1, {Id(3, 5), Id(1, 1)}, 1);
    Lay(2, {Id(4, 9)}, 1);
    score_.Init(200, 7, 30);
    const std::vector<CardView> before = Table();

    PlayerMove(Id(1, 1), 0);
    std::vector<int> aceFirst = SuitRun(1, 13, 1);
    std::reverse(aceFirst.begin(), aceFirst.end());
    EXPECT_EQ(Ids(10), aceFirst) << "the run lands Ace first, King on top";
    EXPECT_EQ(Ids(0), std::vector<int>{Id(2, 8)});
    EXPECT_TRUE(CardAt(Id(2, 8)).IsUp()) << "uncovered by the collection";
    EXPECT_TRUE(CardAt(Id(3, 5)).IsUp()) << "uncovered by the move";
    // Each uncovered card earns 10 and the collected run 130.
    EXPECT_EQ(score_.GetScore(), 200 + 10 + 130 + 10);
    ASSERT_EQ(history_.Count(), 1) << "one entry for the move and its collection";
    std::vector<int> generations(13, 0);
    // The entry holds 14 cards: thirteen of the run marked 0, then the moved Ace marked 1. Undo
    // needs the collection and the move kept apart, because the run must leave the foundation
    // before the Ace can go back to column 1.
    generations.push_back(1);
    EXPECT_EQ(history_.GetRecords()[0].GetMoveOrder(), generations) << "the run in front of the move";
    EXPECT_EQ(history_.GetRecords()[0].GetFlipCards(), (std::vector<Card*>{&CardAt(Id(3, 5)), &CardAt(Id(2, 8))}));
    EXPECT_EQ(announcements_, 2) << "the move, then the run's landing";

    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(Table(), before);
    // The 150 points gained are taken back and the undo costs 5 more. The steps go from 7 to 8
    // with the move and to 9 with the undo.
    EXPECT_EQ(score_.GetScore(), 200 - 5);
    EXPECT_EQ(score_.GetStep(), 9);
    EXPECT_EQ(history_.Count(), 0);
    EXPECT_FALSE(UndoOnce()) << "nothing left to undo";
    EXPECT_EQ(score_.GetScore(), 195);
}

TEST_F(SpiderTest, StockRowCompletingTwoRunsFillsTheFirstTwoFoundations) {
    Lay(0, SuitRun(1, 13, 2), 12);
    Lay(1, SuitRun(2, 13, 2), 12);
    for (int column = 2; column < 10; ++column) Lay(column, {Id(3, column, 1)}, 1);
    // The top of the pile goes to column 0, so the two Aces are pushed last: suit 1 for column 0
    // and suit 2 for column 1. The other columns get a card of the rank they already show, which
    // completes nothing.
    std::vector<int> row;
    for (int column = 9; column >= 2; --column) row.push_back(Id(4, column, 1));
    row.push_back(Id(2, 1));
    row.push_back(Id(1, 1));
    Lay(22, row, 0);
    // Pile 18 is filled too, so the deal has to choose the higher pile.
    Lay(18, {Id(4, 12), Id(4, 13)}, 0);

    ASSERT_EQ(DealFromStock(), 1);
    EXPECT_EQ(Pile(10).GetTopCard()->Id, Id(1, 13));
    EXPECT_EQ(Pile(11).GetTopCard()->Id, Id(2, 13));
    EXPECT_EQ(Pile(10).GetSize() + Pile(11).GetSize(), 26);
    EXPECT_TRUE(Pile(0).IsEmpty() && Pile(1).IsEmpty());
    // Two runs at 130 each; no face-down card was uncovered.
    EXPECT_EQ(score_.GetScore(), 260);

    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(Ids(22), row);
    EXPECT_EQ(Ids(0), SuitRun(1, 13, 2));
    EXPECT_EQ(Ids(1), SuitRun(2, 13, 2));
    EXPECT_EQ(score_.GetScore(), 0);
}

TEST_F(SpiderTest, MixedSuitKingToAceStaysOnTheTable) {
    std::vector<int> mixed = SuitRun(1, 13, 2);
    mixed.push_back(Id(2, 1));
    Lay(0, mixed, 13);
    // Nothing was moved, so no announcement would start the search for runs; it is called
    // directly.
    game_->TestAfterMove();
    Settle();
    EXPECT_EQ(Pile(0).GetSize(), 13);
    EXPECT_TRUE(Pile(10).IsEmpty());
    EXPECT_FALSE(game_->WinTest());
}

TEST_F(SpiderTest, DoubleTapPrefersTheLongestSameSuitRunThenAnyOccupiedColumnThenAnEmptyOne) {
    Lay(0, {Id(2, 7)}, 1);
    Lay(1, {Id(4, 8)}, 1);
    Lay(2, {Id(1, 9, 1), Id(2, 8)}, 2);
    Lay(3, {Id(2, 10), Id(2, 9), Id(2, 8, 1)}, 3);
    Lay(4, {Id(3, 8)}, 1);
    // Both eights of suit 2 would take the seven, but pile 3 offers a run of three cards and pile
    // 2 a run of one, since its nine is of another suit.
    EXPECT_EQ(game_->DoubleTapTest(&CardAt(Id(2, 7))), &Pile(3)) << "same suit, longest run";
    // With the matching eights gone, only the eights of suits 4 and 3 in piles 1 and 4 are left.
    CardAt(Id(2, 8, 1)).RemoveFromCurrentStack();
    CardAt(Id(2, 8)).RemoveFromCurrentStack();
    Lay(3, {Id(1, 10)}, 1);
    Lay(5, {Id(2, 11)}, 1);
    EXPECT_EQ(game_->DoubleTapTest(&CardAt(Id(2, 7))), &Pile(4)) << "other suits: the highest column id first";
    EXPECT_EQ(game_->DoubleTapTest(&CardAt(Id(1, 10))), &Pile(5)) << "an occupied column before an empty one";
    Lay(7, {Id(4, 13)}, 1);
    EXPECT_EQ(game_->DoubleTapTest(&CardAt(Id(4, 13))), &Pile(6)) << "the lowest empty column";
    auto move = game_->DoubleTap(&CardAt(Id(4, 13)));
    ASSERT_TRUE(move);
    EXPECT_EQ(*move, CardAndStack(Id(4, 13), 6));
    EXPECT_EQ(move->ToString(), "[CardAndStack] card = " + CardAt(Id(4, 13)).ToString() + " , stackId = 6");
}

TEST_F(SpiderTest, HintPrefersItsOwnSuitAndNeverMovesAWholeColumnOntoAnotherSuit) {
    for (int column = 0; column < 10; ++column) Lay(column, {Id(4, 13, column % 2)}, 1);
    Pile(0).Reset();
    Lay(0, {Id(1, 12), Id(2, 6)}, 2);
    Lay(1, {Id(3, 7)}, 1);
    Lay(2, {Id(2, 7)}, 1);
    auto hint = game_->HintTest();
    ASSERT_TRUE(hint);
    // Both sevens accept the six by rank, so only the suit decides for pile 2 over pile 1.
    EXPECT_EQ(*hint, CardAndStack(Id(2, 6), 2)) << "the column with the card's suit";

    CardAt(Id(2, 7)).RemoveFromCurrentStack();
    Lay(2, {Id(3, 1)}, 1);
    hint = game_->HintTest();
    ASSERT_TRUE(hint);
    EXPECT_EQ(*hint, CardAndStack(Id(2, 6), 1)) << "another suit when nothing better";

    // The six is now the whole column, and the only seven on show is of suit 3.
    Pile(0).Reset();
    CardAt(Id(1, 12)).gameObject().SetActive(false);
    Lay(0, {Id(2, 6)}, 1);
    EXPECT_FALSE(game_->HintTest()) << "a column's only card stays unless its suit waits";
}

TEST_F(SpiderTest, HintFallsBackToTheLongestRunIntoTheHighestEmptyColumn) {
    Lay(0, {Id(1, 2), Id(3, 9), Id(3, 8)}, 2);
    Lay(1, {Id(1, 3), Id(4, 9), Id(4, 8), Id(4, 7)}, 3);
    Lay(2, {Id(2, 13)}, 1);
    for (int column = 3; column < 8; ++column) Lay(column, {Id(column % 4 + 1, 13, 1)}, 1);
    // Column 1 offers three cards of one suit and column 0 only two, so the nine of suit 4 is
    // chosen. Column 9 is the highest empty one.
    auto move = game_->FindBestSequenceToMoveToEmptyStack(PlayMode::SAME_FAMILY);
    ASSERT_TRUE(move);
    EXPECT_EQ(*move, CardAndStack(Id(4, 9), 9));
    EXPECT_EQ(game_->HintTest(), move);

    // The first history entry is never examined, so a filler goes in before the one that says the
    // run left pile 9. The shorter run of column 0 is not offered in its place.
    history_.Add({&CardAt(Id(1, 2))});
    history_.Add({&CardAt(Id(4, 9)), &CardAt(Id(4, 8)), &CardAt(Id(4, 7))}, &Pile(9));
    EXPECT_FALSE(game_->FindBestSequenceToMoveToEmptyStack(PlayMode::SAME_FAMILY)) << "it just came from there";
}

TEST_F(SpiderTest, PilePositionsFollowTheLayoutFormulas) {
    struct Case {
        bool landscape, left;
        std::vector<std::pair<int, platform::Vec3>> piles;
    };
    // In portrait, left-hand play swaps the sides of stock and foundations and leaves the columns
    // alone. In landscape the whole table is mirrored: column 0 moves from -526 to -419, the
    // negative of where column 9 stood.
    const std::vector<Case> cases = {
        {false,
         false,
         {{18, {220, 534, 1}},
          {22, {306, 534, 1}},
          {10, {-295, 534, 1}},
          {17, {-148, 534, 1}},
          {0, {-320, 413, 1}},
          {9, {319, 413, 1}}}},
        {false, true, {{18, {-295, 534, 1}}, {10, {148, 534, 1}}, {17, {295, 534, 1}}, {0, {-320, 413, 1}}}},
        {true,
         false,
         {{18, {580, -86, 1}},
          {22, {580, -150, 1}},
          {10, {580, 260, 1}},
          {17, {580, 134, 1}},
          {0, {-526, 275, 1}},
          {9, {419, 275, 1}}}},
        {true, true, {{18, {-580, -86, 1}}, {0, {-419, 275, 1}}, {9, {526, 275, 1}}}},
    };
    for (const Case& c : cases) {
        // The stored value is inverted: 0 selects left-hand play.
        SettingManager::Instance().SetLeftHand(c.left ? 0 : 1);
        ShareData::SetGameTableSize(c.landscape ? MyOrientation::Landscape : MyOrientation::Portrait, {});
        Layout(c.landscape);
        for (auto [id, position] : c.piles)
            EXPECT_EQ(Pile(id).gameObject().localPosition(), position)
                << "pile " << id << (c.landscape ? " landscape" : " portrait") << (c.left ? " left" : "");
        EXPECT_EQ(Card::width, c.landscape ? 91 : 65);
        EXPECT_EQ(Card::height, c.landscape ? 131 : 93);
    }
    EXPECT_TRUE(Pile(9).IsBgImageActive());
    EXPECT_FALSE(Pile(10).IsBgImageActive());
    EXPECT_FALSE(Pile(18).IsBgImageActive());
}

}  // namespace
}  // namespace TorvelGame::testing
