/*
 * Plays a complete one-suit game with a prepared deck and checks the win, the final score and the
 * cleanup. DeckOrder() turns the wanted columns and rows into a deck, the first phase pours the
 * dealt columns onto the Kings in column 0, and the second deals all five rows and joins their
 * pieces. Deck and move lists depend on each other, so changing a rank in one breaks the other.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

using Columns = std::array<std::vector<int>, 10>;

// A one-suit deal built to be won by pouring: the initial columns (ranks, bottom first) and the five stock
// rows each column receives (first row first).
const Columns kDealt = {{{13, 13, 13, 13, 13, 13},
                         {7, 8, 9, 10, 11, 12},
                         {1, 2, 3, 4, 5, 6},
                         {7, 8, 9, 10, 11, 12},
                         {2, 3, 4, 5, 6},
                         {9, 10, 11, 12, 1},
                         {4, 5, 6, 7, 8},
                         {11, 12, 1, 2, 3},
                         {6, 7, 8, 9, 10},
                         {1, 2, 3, 4, 5}}};
const Columns kRows = {{{12, 11, 10, 9, 8},
                        {7, 6, 5, 4, 3},
                        {5, 4, 3, 2, 1},
                        {12, 11, 10, 9, 8},
                        {13, 12, 11, 10, 9},
                        {7, 6, 5, 4, 3},
                        {8, 7, 6, 2, 1},
                        {13, 12, 11, 2, 1},
                        {10, 9, 8, 7, 6},
                        {5, 4, 3, 2, 1}}};

class SpiderWinTest : public TableHarness {
protected:
    // The prepared deck order that deals kDealt and kRows: the reverse of the order cards leave the deal pile.
    std::vector<int> DeckOrder() {
        std::map<int, int> copiesUsed;
        // Copies of a rank are 13 ids apart, so the third six taken is 5 + 2 * 13 = 31. Eight
        // copies of each rank use up ids 0 to 103.
        auto card = [&](int rank) { return rank - 1 + 13 * copiesUsed[rank]++; };
        std::vector<int> taken;
        for (int pass = 0; pass < 6; ++pass)
            for (int column = 0; column < 10; ++column)
                if (pass < int(kDealt[column].size())) taken.push_back(card(kDealt[column][pass]));
        // Piles 22 to 19 are filled in the order cards are taken and deal their top card to column 0.
        for (int row = 0; row < 4; ++row)
            for (int column = 9; column >= 0; --column) taken.push_back(card(kRows[column][row]));
        // The last row is never moved out of the deal pile, so its order is not turned round and
        // column 0 comes first.
        for (int column = 0; column < 10; ++column) taken.push_back(card(kRows[column][4]));
        return {taken.rbegin(), taken.rend()};
    }

    void PourOntoColumnZero(int source, int cards) {
        // The dealt ranks rise towards the top, so no two cards form a run and each must be moved
        // alone.
        for (int n = 0; n < cards; ++n) PlayerMove(Pile(source).GetTopCard()->Id, 0);
    }

    void MoveFrom(int source, int index, int target) { PlayerMove(Pile(source).GetCard(index)->Id, target); }
};

TEST_F(SpiderWinTest, KnownSolutionWinsWithEveryTurnRunAndTheMoveBonusScored) {
    Build<Spider>(ShareData::DIFFICULTY_1);
    // A 1 lifts the restriction; columns 1 to 9 are empty when the first row is dealt.
    SettingManager::Instance().SetRestrictedDeal(1);
    std::vector<int> order = DeckOrder();
    ASSERT_EQ(order.size(), 104u);
    PrepareDeck(order);
    game_->DealCards();
    Settle();

    for (auto [source, cards] : std::vector<std::pair<int, int>>{
             {1, 6}, {2, 6}, {3, 6}, {4, 5}, {5, 1}, {5, 4}, {6, 5}, {7, 3}, {7, 2}, {8, 5}, {9, 5}})
        PourOntoColumnZero(source, cards);
    ASSERT_EQ(Pile(13).GetSize(), 13) << "four runs collected from the dealt columns";
    // The 43 uncovered cards are the 39 face-down ones in columns 1 to 9 and four Kings in column
    // 0, one after each run.
    ASSERT_EQ(score_.GetScore(), 43 * 10 + 4 * 130);

    for (int row = 0; row < 5; ++row) ASSERT_EQ(DealFromStock(), 1);
    // Each triple is source column, index from the bottom and target. The second, fifth and eighth
    // moves complete runs, and the move onto column 7 prepares the last one.
    for (auto [source, index, target] : std::vector<std::array<int, 3>>{
             {1, 0, 0}, {2, 3, 0}, {3, 0, 0}, {5, 0, 0}, {6, 3, 0}, {6, 0, 4}, {2, 0, 4}, {7, 3, 4}, {8, 0, 7}})
        MoveFrom(source, index, target);
    EXPECT_FALSE(won_);
    MoveFrom(9, 0, 7);

    ASSERT_TRUE(won_);
    const int moves = 48 + 5 + 10;
    EXPECT_EQ(score_.GetStep(), moves);
    // All 44 face-down cards and eight runs are counted, and 63 moves leave a bonus of 137, which
    // gives 1617.
    EXPECT_EQ(score_.GetScore(), 440 + 1040 + (200 - moves));
    EXPECT_EQ(history_.Count(), 0) << "a won game cannot be undone";
    for (Card* card : Cards()) EXPECT_EQ(card->GetSaveState(), Card::INVISBLE);
}

}  // namespace
}  // namespace TorvelGame::testing
