#include <gtest/gtest.h>

#include <array>

#include "solver/DeckGenerator.h"
#include "solver/DifficultyRate.h"
#include "solver/Position.h"
#include "solver/ReplayChecker.h"
#include "solver/SolutionShortener.h"

namespace {

using solver::DealLayout;
using solver::Deck;
using solver::Move;
using solver::Position;
using solver::ReplayChecker;
using solver::Variant;

struct Card {
    int suit;
    int rank;
};

// Builds a Zandor deck order that deals the given columns (bottom card first) and stock rows (first deal
// first), by the deal order of the game: five passes over the six columns from the top of the deal pile, then
// six cards each to piles 16 and 15; pile 14 keeps the rest where it lies.
Deck ZandorDeck(const Variant& variant, const std::array<std::array<Card, 5>, 6>& columns,
                const std::array<std::array<Card, 6>, 3>& rows) {
    std::array<Card, 48> slots{};
    for (int column = 0; column < 6; ++column) {
        for (int pass = 0; pass < 5; ++pass) slots[47 - 6 * pass - column] = columns[column][pass];
        slots[12 + column] = rows[0][column];
        slots[6 + column] = rows[1][column];
        slots[5 - column] = rows[2][column];
    }
    Deck deck;
    std::vector<bool> used(48, false);
    for (const Card& card : slots) {
        int id = 0;
        while (id < 48 && (used[id] || variant.SuitOf(id) != card.suit || variant.RankOf(id) != card.rank)) ++id;
        if (id == 48) {
            ADD_FAILURE() << "the fixture asks for more cards of suit " << card.suit << ", rank " << card.rank;
            return {};
        }
        used[id] = true;
        deck.cardIds.push_back(id);
    }
    return deck;
}

std::vector<std::string> Texts(const std::vector<Move>& moves) {
    std::vector<std::string> texts;
    for (const auto& move : moves) texts.push_back(move.ToText());
    return texts;
}

// Column 0 holds 8, 9, 10, J, Q from the bottom; column 1 has a King on top. Moving column 0 card by card onto
// the King empties column 0 and completes King-to-8 in column 1.
class EmptiedColumnTest : public testing::Test {
protected:
    EmptiedColumnTest()
        : variant(*Variant::Named("zandor1")),
          deck(ZandorDeck(variant,
                          {{{{{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}}},
                            {{{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 13}}},
                            {{{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}}},
                            {{{3, 8}, {3, 9}, {3, 10}, {3, 12}, {3, 13}}},
                            {{{3, 8}, {3, 9}, {3, 11}, {3, 12}, {3, 13}}},
                            {{{3, 8}, {3, 10}, {3, 11}, {3, 12}, {3, 13}}}}},
                          {{{{{3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 13}}},
                            {{{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}}},
                            {{{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}}}}})),
          layout(variant, deck),
          moves{Move::Transfer(0, 4, 1), Move::Transfer(0, 3, 1), Move::Transfer(0, 2, 1), Move::Transfer(0, 1, 1),
                Move::Transfer(0, 0, 1)} {}

    Variant variant;
    Deck deck;
    DealLayout layout;
    std::vector<Move> moves;
};

TEST_F(EmptiedColumnTest, CompletedRunLeavesOnTheMoveAndUncoveredCardTurns) {
    Position position = Position::Start(layout);
    for (const Move& move : moves) {
        ASSERT_TRUE(position.IsLegal(layout, move)) << move.ToText();
        position.Apply(layout, move);
    }
    EXPECT_EQ(position.RunsCollected(), 1);
    EXPECT_EQ(position.Length(0), 0);
    EXPECT_EQ(position.Length(1), 4);
    EXPECT_EQ(position.FaceDown(1), 3);

    ReplayChecker checker(variant, deck);
    ASSERT_TRUE(checker.Replay(Texts(moves)).failure.empty());
    const std::vector<int>& foundation = checker.Pile(6);
    ASSERT_EQ(foundation.size(), 6u);
    EXPECT_EQ(variant.RankOf(foundation.back()), 13);  // the King ends on top
    EXPECT_EQ(variant.RankOf(foundation.front()), 8);
    EXPECT_TRUE(checker.Pile(0).empty());
    EXPECT_TRUE(checker.IsFaceUp(checker.Pile(1).back()));
}

TEST_F(EmptiedColumnTest, StockDealsIntoTheEmptyColumnFromTheHighestPile) {
    moves.push_back(Move::Deal(16));
    Position position = Position::Start(layout);
    for (const Move& move : moves) position.Apply(layout, move);
    EXPECT_EQ(position.Length(0), 1);
    EXPECT_EQ(position.FaceDown(0), 0);

    ReplayChecker checker(variant, deck);
    ASSERT_TRUE(checker.Replay(Texts(moves)).failure.empty());
    EXPECT_EQ(checker.Pile(0), std::vector<int>{deck.cardIds[12]});
    EXPECT_TRUE(checker.Pile(16).empty());
    EXPECT_EQ(checker.Pile(15).size(), 6u);

    // At the deal column 1 hides 3 cards and columns 2 to 5 hide 4 each.
    EXPECT_EQ(solver::DifficultyRate::Of(layout, moves), 19);
}

TEST_F(EmptiedColumnTest, RefusesWhatTheGameRefuses) {
    Position position = Position::Start(layout);
    ReplayChecker checker(variant, deck);
    struct Case {
        const char* text;
        Move move;
    };
    const Case cases[] = {
        {"T:0-3-1", Move::Transfer(0, 3, 1)},  // a face-down card
        {"T:0-4-2", Move::Transfer(0, 4, 2)},  // a Queen onto a Queen
        {"T:0-4-0", Move::Transfer(0, 4, 0)},  // onto its own column
        {"M:15", Move::Deal(15)},              // pile 16 deals first
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(position.IsLegal(layout, c.move)) << c.text;
        EXPECT_FALSE(ReplayChecker(variant, deck).Replay({c.text}).failure.empty()) << c.text;
    }
    for (const char* text : {"T:9-0-1", "X:1", "T2-5-7", "T:0-4"}) {
        EXPECT_FALSE(checker.Replay({text}).failure.empty()) << text;
    }
}

TEST_F(EmptiedColumnTest, ShortenerCutsADetourThroughAnotherColumn) {
    // The Queen of column 0 goes onto the King of column 1 and on to the King of column 3: one move does it.
    std::vector<Move> detour{Move::Transfer(0, 4, 1), Move::Transfer(1, 5, 3), Move::Transfer(0, 3, 3)};
    EXPECT_EQ(Texts(solver::SolutionShortener::CutDetours(layout, detour, solver::Budget{})),
              (std::vector<std::string>{"T:0-4-3", "T:0-3-3"}));
    // A Queen carried there and back is a loop: both moves go.
    std::vector<Move> loop{Move::Transfer(0, 4, 1), Move::Transfer(1, 5, 0), Move::Transfer(0, 4, 3)};
    EXPECT_EQ(Texts(solver::SolutionShortener::CutDetours(layout, loop, solver::Budget{})),
              (std::vector<std::string>{"T:0-4-3"}));
}

TEST(MixedSuitRunTest, OnlyOneSuitRunsArePickedUp) {
    Variant variant = *Variant::Named("zandor2");
    // Column 1: a King of suit 2; column 0: a Queen of suit 3 on top.
    Deck deck = ZandorDeck(variant,
                           {{{{{2, 8}, {2, 9}, {2, 10}, {2, 11}, {3, 12}}},
                             {{{3, 8}, {3, 9}, {3, 10}, {3, 11}, {2, 13}}},
                             {{{2, 8}, {2, 9}, {2, 10}, {2, 11}, {2, 12}}},
                             {{{3, 8}, {3, 9}, {3, 10}, {3, 12}, {3, 13}}},
                             {{{2, 8}, {2, 9}, {2, 11}, {2, 12}, {3, 13}}},
                             {{{3, 8}, {3, 10}, {3, 11}, {3, 12}, {3, 13}}}}},
                           {{{{{3, 9}, {2, 10}, {3, 11}, {2, 12}, {2, 13}, {3, 13}}},
                             {{{2, 8}, {3, 9}, {2, 10}, {3, 11}, {2, 12}, {2, 13}}},
                             {{{3, 8}, {2, 9}, {3, 10}, {2, 11}, {3, 12}, {2, 13}}}}});
    DealLayout layout(variant, deck);
    Position position = Position::Start(layout);
    Move queenOntoKing = Move::Transfer(0, 4, 1);
    ASSERT_TRUE(position.IsLegal(layout, queenOntoKing));  // any suit may be placed
    position.Apply(layout, queenOntoKing);
    EXPECT_EQ(position.RunStart(1), 5);
    EXPECT_FALSE(position.IsLegal(layout, Move::Transfer(1, 4, 0)));

    ReplayChecker checker(variant, deck);
    ReplayChecker::Outcome outcome = checker.Replay({"T:0-4-1", "T:1-4-0"});
    EXPECT_EQ(outcome.movesPlayed, 1);
    EXPECT_NE(outcome.failure.find("one-suit"), std::string::npos) << outcome.failure;
}

// The compact table and the literal piles are built by separate code; after the deal and after every stock
// deal they must hold the same cards in the same places.
TEST(DealOrderTest, CompactTableMatchesTheLiteralPiles) {
    for (auto name : Variant::Names()) {
        Variant variant = *Variant::Named(name);
        Deck deck = solver::DeckGenerator(variant, 99).DealNumber(0);
        DealLayout layout(variant, deck);
        Position position = Position::Start(layout);
        ReplayChecker checker(variant, deck);
        EXPECT_EQ(checker.Pile(0).front(), deck.cardIds.back()) << name;  // the first card dealt
        for (int deal = 0; deal <= variant.stockPileCount; ++deal) {
            for (int column = 0; column < variant.columnCount; ++column) {
                const std::vector<int>& pile = checker.Pile(column);
                ASSERT_EQ(position.Length(column), static_cast<int>(pile.size())) << name << " column " << column;
                for (size_t i = 0; i < pile.size(); ++i) {
                    int id = pile[i];
                    EXPECT_EQ(position.Card(column, static_cast<int>(i)),
                              DealLayout::Code(variant.SuitOf(id), variant.RankOf(id)));
                    EXPECT_EQ(checker.IsFaceUp(id), static_cast<int>(i) >= position.FaceDown(column));
                }
            }
            if (deal == variant.stockPileCount) break;
            Move next = Move::Deal(layout.StockPileOfDeal(deal));
            ASSERT_TRUE(checker.Replay({next.ToText()}).failure.empty()) << name << " " << next.ToText();
            position.Apply(layout, next);
        }
    }
}

TEST(DealOrderTest, SpiderStartsWithSixSixSixSixThenFivesAndTenInEveryStockPile) {
    Variant variant = *Variant::Named("spider4");
    ReplayChecker checker(variant, solver::DeckGenerator(variant, 5).DealNumber(3));
    for (int column = 0; column < 10; ++column) EXPECT_EQ(checker.Pile(column).size(), column < 4 ? 6u : 5u);
    for (int pile = 18; pile <= 22; ++pile) EXPECT_EQ(checker.Pile(pile).size(), 10u);
    EXPECT_FALSE(checker.Replay({"M:18"}).failure.empty());  // pile 22 deals first
}

}  // namespace
