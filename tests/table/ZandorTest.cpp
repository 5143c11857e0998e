/*
 * Plays Zandor on the table harness and checks its deck, deal, stock, run collection, undo, win
 * test and layout. Piles 0 to 5 are the columns, 6 to 13 the foundations and 14 to 16 the stock.
 * Several tests lay chosen cards straight onto piles, trigger one action and then read the piles
 * and the score. Card ids come from Id, which adds 12 for copies 2 and 3 because the other suit's
 * block lies in between: Id(2, 13, 2) is 0 + 12 + 5 + 12 = 29.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

// Zandor with two suits: ids 0-11 are two runs of suit 2 (ranks 8 + id % 6), ids 12-23 two of suit 3.
int Id(int suit, int rank, int copy = 0) { return (suit == 2 ? 0 : 12) + copy * 6 + rank - 8 + (copy >= 2 ? 12 : 0); }

// Gives the run king first, the order in which a column holds it: SuitRun(3) is 17, 16, 15, 14,
// 13, 12.
std::vector<int> SuitRun(int suit, int copy = 0) {
    std::vector<int> ids;
    for (int rank = 13; rank >= 8; --rank) ids.push_back(Id(suit, rank, copy));
    return ids;
}

class ZandorTest : public TableHarness {
protected:
    void SetUp() override { Build<Zandor>(ShareData::DIFFICULTY_11); }
};

TEST_F(ZandorTest, DeckHasTheSixHighRanksInTwoSuits) {
    for (int id : {0, 5, 6, 11, 12, 23, 24, 47}) {
        const Card& card = CardAt(id);
        EXPECT_EQ(card.Rank, 8 + id % 6) << id;
        // The blocks of 12 ids alternate between the suits: 24 / 12 is 2, an even number, so id 24
        // is suit 2 again.
        EXPECT_EQ(card.Color, (id % 48) / 12 % 2 == 0 ? 2 : 3) << id;
    }
    EXPECT_EQ(CardAt(Id(3, 13, 3)).Color, 3);
    EXPECT_EQ(CardAt(Id(3, 13, 3)).Rank, 13);
}

TEST_F(ZandorTest, InitialDealGivesFiveCardsAColumnAndSixToEachStockPile) {
    std::vector<int> order(48);
    std::iota(order.begin(), order.end(), 0);
    PrepareDeck(order);
    game_->DealCards();
    Settle();
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(Pile(column).GetSize(), 5) << column;
        // Position 4 is the last of five, so only the top card of a column is face up.
        EXPECT_EQ(Pile(column).GetFirstUpCardPos(), 4) << column;
    }
    for (int stock = 14; stock <= 16; ++stock) EXPECT_EQ(Pile(stock).GetSize(), 6) << stock;
    // The bottom card of the first column is the last id of the prepared order, so the deal takes
    // cards from the back.
    EXPECT_EQ(Pile(0).GetCard(0)->Id, 47);
}

TEST_F(ZandorTest, StockDealsIntoEmptyColumnsWhateverTheRestrictedDealSetting) {
    SettingManager::Instance().SetRestrictedDeal(0);
    Lay(14, {40, 41}, 0);
    Lay(15, {30, 31, 32, 33, 34, 35}, 0);
    Lay(0, {0}, 1);
    ASSERT_EQ(DealFromStock(), 1);
    EXPECT_TRUE(Pile(15).IsEmpty()) << "the highest stock pile with cards";
    for (int column = 0; column < 6; ++column) EXPECT_TRUE(Pile(column).GetTopCard()->IsUp()) << column;
    // The card laid first on the stock pile ends up on the last column, which fits cards coming
    // off the end of the pile.
    EXPECT_EQ(Pile(5).GetTopCard()->Id, 30);
    EXPECT_EQ(score_.GetScore(), 0);
}

TEST_F(ZandorTest, CollectedRunIsWorthSixtyAndItsUndoTakesBackExactlySixty) {
    std::vector<int> column = SuitRun(3);
    column.pop_back();
    // The column is now 10, 17, 16, 15, 14, 13: a queen of the other suit under a run that lacks
    // only its 8, which waits on pile 1.
    column.insert(column.begin(), Id(2, 12, 1));
    Lay(0, column, 5);
    Lay(1, {Id(2, 10, 1), Id(3, 8)}, 1);
    // With pile 6 occupied, the collected run has to go to pile 7.
    Lay(6, {Id(2, 13, 2)}, 1);
    score_.Init(100, 4, 0);
    const std::vector<CardView> before = Table();

    PlayerMove(Id(3, 8), 0);
    EXPECT_EQ(Pile(7).GetSize(), 6) << "the first empty foundation from pile 6 up";
    EXPECT_EQ(Pile(7).GetTopCard()->Id, Id(3, 13));
    // The 60 is for the run; the two tens match the two cards uncovered, the 10 under the moved 8
    // and the queen under the run.
    EXPECT_EQ(score_.GetScore(), 100 + 10 + 60 + 10);

    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(Table(), before);
    // The undo gives back all 80 points gained and then costs 5.
    EXPECT_EQ(score_.GetScore(), 100 - 5);
}

TEST_F(ZandorTest, AlternatingSuitsFromKingToEightStayOnTheTable) {
    Lay(0, {Id(2, 13), Id(3, 12), Id(2, 11), Id(3, 10), Id(2, 9), Id(3, 8)}, 6);
    // The cards were laid without a move, so the check for finished runs has to be called
    // directly.
    game_->TestAfterMove();
    Settle();
    EXPECT_EQ(Pile(0).GetSize(), 6);
}

TEST_F(ZandorTest, WinNeedsSixCardsOnEachOfTheEightFoundations) {
    for (int foundation = 6; foundation <= 13; ++foundation) {
        // Asked before each foundation is filled, so zero to seven full foundations must not count
        // as a win.
        EXPECT_FALSE(game_->WinTest());
        std::vector<int> run(6);
        std::iota(run.begin(), run.end(), (foundation - 6) * 6);
        Lay(foundation, run, 6);
    }
    EXPECT_TRUE(game_->WinTest());
}

TEST_F(ZandorTest, LayoutIgnoresTheLeftHandSetting) {
    struct Case {
        bool landscape;
        std::vector<std::pair<int, platform::Vec3>> piles;
    };
    // The first and last pile of each group stand for the rest. In portrait the foundations span
    // 238 over 7 steps and the stock 68 over 2, which is 34 a step in both.
    const std::vector<Case> cases = {
        {false,
         {{14, {207, 507, 1}},
          {16, {275, 507, 1}},
          {6, {-258, 507, 1}},
          {13, {-20, 507, 1}},
          {0, {-292, 315, 1}},
          {5, {293, 315, 1}}}},
        {true,
         {{14, {576, 225, 1}},
          {16, {576, 155, 1}},
          {6, {-576, 225, 1}},
          {13, {-576, -20, 1}},
          {0, {-382, 270, 1}},
          {5, {383, 270, 1}}}},
    };
    for (int leftHand : {0, 1}) {
        SettingManager::Instance().SetLeftHand(leftHand);
        for (const Case& c : cases) {
            ShareData::SetGameTableSize(c.landscape ? MyOrientation::Landscape : MyOrientation::Portrait, {});
            Layout(c.landscape);
            for (auto [id, position] : c.piles)
                EXPECT_EQ(Pile(id).gameObject().localPosition(), position)
                    << "pile " << id << (c.landscape ? " landscape" : " portrait") << " left hand " << leftHand;
        }
    }
}

}  // namespace
}  // namespace TorvelGame::testing
