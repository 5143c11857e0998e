/*
 * Checks the rules a saved table must meet before it may replace the live one. The fixture plays a
 * short game in which all 104 cards have a place, Collect turns the live table into a record, and
 * TableCheck::Fault returns either nothing or a text naming the broken rule. Records taken after
 * play and after each undo must pass, while records damaged in one place must be named and refused
 * by RestoreTable. The last two tests cover cards whose face differs from what play would leave.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "play/GameSaveHelper.h"
#include "play/TableCheck.h"
#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

// One-suit Spider (card id i has rank i % 13 + 1): a complete run already home on foundation 10, a move of the
// Ace 13 onto the King-to-2 run of column 0 that turns card 27 and collects the run (turning card 26), then a
// row from the stock. Every card is laid exactly once.
class TableCheckTest : public TableHarness {
protected:
    void SetUp() override {
        Build<Spider>(ShareData::DIFFICULTY_1);
        Lay(10, Range(0, 12), 13);
        std::vector<int> column0{26};
        // Ids 25 down to 14 are King to 2, so only the Ace is missing. Card 26 lies face down
        // under them and turns up once the run has left.
        for (int id = 25; id >= 14; --id) column0.push_back(id);
        Lay(0, column0, 12);
        Lay(1, {27, 13}, 1);
        // Five stock piles of ten: 28 to 37 on pile 18, up to 68 to 77 on pile 22.
        for (int k = 0; k < 5; ++k) Lay(18 + k, Range(28 + 10 * k, 37 + 10 * k), 0);
        int next = 78;
        // The last 26 ids, 78 to 103, fill eight columns: two of four cards and six of three, 8 +
        // 18 = 26. Each column has one face-up card on top.
        for (int column = 2; column <= 9; ++column) {
            const int size = column < 4 ? 4 : 3;
            Lay(column, Range(next, next + size - 1), 1);
            next += size;
        }
        // This one move makes a single history entry that covers the Ace, the collected run and
        // both turned cards; the stock row adds the second.
        PlayerMove(13, 0);
        ASSERT_EQ(Pile(11).GetSize(), 13) << "the run went home";
        ASSERT_EQ(DealFromStock(), 1);
    }

    // Both ends are included, so Range(0, 12) gives 13 ids.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> ids(last - first + 1);
        std::iota(ids.begin(), ids.end(), first);
        return ids;
    }

    // Collect reads the live table by itself; only the deck order has to be handed in. Each call
    // gives a new record that a test may damage freely.
    static GameSaveData Position() {
        GameSaveData game;
        game.randomCards = Range(0, 103);
        return GameSaveHelper::Collect(std::move(game));
    }
};

TEST_F(TableCheckTest, WhatPlayLeavesPassesAndSoDoesEveryPositionItsUndoReturnsTo) {
    ASSERT_EQ(history_.Count(), 2);
    EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt);
    // Undo works from the newest entry back: first the row returns to the stock, then the run
    // leaves its foundation, the Ace goes back to column 1 and card 27 turns face down again.
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt) << "the row back in the stock";
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt) << "the Ace back on column 1";
    EXPECT_FALSE(CardAt(27).IsUp());
}

TEST_F(TableCheckTest, EachBrokenRuleIsNamedAndSuchASaveRestoresNothing) {
    struct Case {
        const char* what;
        std::function<void(GameSaveData&)> damage;
        const char* fault;
    };
    auto topOf = [](const GameSaveData& p, int pile) { return p.stacks[pile].back(); };
    // Each damage breaks one rule of a valid record. For the face-up card under a face-down one,
    // column 2 has cards 0 to 2 face down, then its face-up card and the dealt one; turning up
    // index 1 leaves index 2 face down above it.
    const std::vector<Case> cases{
        {"22 pile lists", [](GameSaveData& p) { p.stacks.pop_back(); }, "22 piles for a table of 23"},
        {"a card left out", [](GameSaveData& p) { p.stacks[2].pop_back(); }, "lies on no pile"},
        {"a card twice", [](GameSaveData& p) { p.stacks[3].push_back(p.stacks[2].back()); }, "lies twice"},
        {"a card of no table", [](GameSaveData& p) { p.stacks[3].push_back(104); }, "no card 104"},
        {"103 faces", [](GameSaveData& p) { p.cardState.pop_back(); }, "103 faces for 104 cards"},
        {"an unknown face", [](GameSaveData& p) { p.cardState[5] = 7; }, "card 5 has no face 7"},
        {"a hidden card", [](GameSaveData& p) { p.cardState[5] = Card::INVISBLE; }, "hidden in a game not won"},
        {"a deck order short of a card", [](GameSaveData& p) { p.randomCards.pop_back(); }, "deck order"},
        {"a face-down column top", [&](GameSaveData& p) { p.cardState[topOf(p, 4)] = Card::FACED_DOWN; },
         "column 4 ends face down"},
        {"a face-up card under a face-down one", [](GameSaveData& p) { p.cardState[p.stacks[2][1]] = Card::FACED_UP; },
         "column 2 has a face-down card over a face-up one"},
        {"a King taken off a foundation",
         [](GameSaveData& p) {
             // The King moves to a column and isn't just dropped, since a missing card would break
             // a different rule. It has to be copied before it is popped.
             p.stacks[3].push_back(p.stacks[10].back());
             p.stacks[10].pop_back();
         },
         "foundation 10 holds no complete run"},
        {"a run out of order", [](GameSaveData& p) { std::swap(p.stacks[11][3], p.stacks[11][4]); },
         "foundation 11 holds no complete run"},
        {"a win flag over unfilled foundations", [](GameSaveData& p) { p.isWin = true; }, "marked won"},
        {"an undo entry that sends a card into a foundation",
         [&](GameSaveData& p) {
             // Entry lists run cards, origins, orders, flips. Play left two entries, so this one
             // is number 3, counted from 1. Undoing it would put a single card on the empty
             // foundation 12.
             p.records.push_back({{topOf(p, 5)}, {12}, {0}, {}});
         },
         "undo entry 3 leaves a table where foundation 12 holds no complete run"},
        {"an undo entry that turns down a face-down card",
         [](GameSaveData& p) {
             // The bottom card of column 2 was laid face down and never turned, so no move can
             // have turned it up.
             p.records.push_back({{}, {}, {}, {p.stacks[2][0]}});
         },
         "turns down card"},
        {"an undo entry that takes a card from under others",
         [](GameSaveData& p) {
             // Undo can lift cards only from the top of a pile, and the bottom card of column 2 is
             // covered.
             p.records.push_back({{p.stacks[2][0]}, {3}, {0}, {}});
         },
         "from under other cards"},
        {"an undo entry naming no pile",
         [&](GameSaveData& p) {
             // Piles are numbered 0 to 22, so 23 is the first number past the table.
             p.records.push_back({{topOf(p, 5)}, {23}, {0}, {}});
         },
         "names pile 23"},
        {"an undo entry short of origins", [&](GameSaveData& p) { p.records.back().origins.pop_back(); },
         "no origin for each card"},
    };
    // Taken once for all cases: a refused restore must leave the table alone, so each round starts
    // from the same position.
    const std::vector<CardView> table = Table();
    for (const Case& c : cases) {
        GameSaveData damaged = Position();
        c.damage(damaged);
        const std::optional<std::string> fault = TableCheck::Fault(damaged);
        ASSERT_TRUE(fault) << c.what;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << c.what << ": " << *fault;
        // Fault reports this position, yet RestoreTable repairs it and succeeds, which would also
        // change the table the later rounds compare with.
        if (std::string(c.what) == "a face-down column top") continue;  // the restore turns that one up
        EXPECT_FALSE(GameSaveHelper::RestoreTable(damaged)) << c.what;
        EXPECT_EQ(Table(), table) << c.what;
    }
}

TEST_F(TableCheckTest, ARestoreTurnsAFaceDownColumnTopUpAsPlayDoesAfterAMove) {
    GameSaveData halfDealt = Position();
    const int top = halfDealt.stacks[4].back();
    halfDealt.cardState[top] = Card::FACED_DOWN;
    const int score = score_.GetScore();
    // The restore counts the turn as play would: 10 points, and a flip added to the newest history
    // entry, the stock row. Undoing that row takes back the 10 and 5 more, so the score ends 5
    // below where it started.
    ASSERT_TRUE(GameSaveHelper::RestoreTable(halfDealt));
    EXPECT_TRUE(CardAt(top).IsUp());
    EXPECT_EQ(score_.GetScore(), score + 10);
    EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt);
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt) << "the turn went back with the row";
    EXPECT_EQ(score_.GetScore(), score - 5);
}

TEST_F(TableCheckTest, UndoLeavesAFaceDownCardOfItsTurnListAlone) {
    const int faceDown = Pile(2).GetCard(0)->Id;
    // Load replaces the two entries from play with one that moves no card and only lists a turn.
    // The card is already face down, so the undo has nothing to change and costs no points, but
    // the entry is still used up.
    ASSERT_TRUE(history_.Load({{{}, {}, {}, {faceDown}}}));
    const int score = score_.GetScore();
    ASSERT_TRUE(history_.Undo());
    EXPECT_FALSE(CardAt(faceDown).IsUp());
    EXPECT_EQ(score_.GetScore(), score);
    EXPECT_EQ(history_.Count(), 0);
}

}  // namespace
}  // namespace TorvelGame::testing
