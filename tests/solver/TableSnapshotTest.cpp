#include <gtest/gtest.h>

#include <functional>

#include "solver/DealLayout.h"
#include "solver/DeckGenerator.h"
#include "solver/Position.h"
#include "solver/ReplayChecker.h"
#include "solver/Solver.h"

namespace {

using solver::TableSnapshot;
using solver::Variant;

// Budgets in tables, not seconds, so that a loaded machine gets the same answers as a quick one.
constexpr solver::SolveLimits kFirstWin{.seconds = 0, .tables = 4000000, .shorteningTables = 0};
constexpr solver::SolveLimits kShortened{.seconds = 0, .tables = 4000000, .shorteningTables = 100000};

std::vector<std::string> Texts(const std::vector<solver::Move>& moves, size_t begin, size_t end) {
    std::vector<std::string> texts;
    for (size_t i = begin; i < end; ++i) texts.push_back(moves[i].ToText());
    return texts;
}

TEST(TableSnapshotTest, ATableTheRulesCannotReachIsRefusedWithItsReason) {
    const Variant variant = *Variant::Named("spider4");
    const TableSnapshot dealt = TableSnapshot::Dealt(variant, solver::DeckGenerator(variant, 5).DealNumber(0));
    ASSERT_EQ(dealt.Problem(variant), "");
    // Cards dealt onto a column lie face up there.
    auto moveCards = [&](TableSnapshot& table, int from, int to, size_t count) {
        for (size_t n = 0; n < count; ++n) {
            table.piles[to].push_back(table.piles[from].back());
            table.piles[to].back().faceUp = to < variant.columnCount;
            table.piles[from].pop_back();
        }
    };
    struct Case {
        const char* problem;
        std::function<void(TableSnapshot&)> damage;
    };
    const Case cases[] = {
        {"expected 23 piles", [](TableSnapshot& t) { t.piles.pop_back(); }},
        {"lies twice", [](TableSnapshot& t) { t.piles[0][0].id = t.piles[1][0].id; }},
        {"is missing", [](TableSnapshot& t) { t.piles[0].erase(t.piles[0].begin()); }},
        {"outside the deck", [](TableSnapshot& t) { t.piles[0][0].id = 104; }},
        {"face-down card on a face-up one", [](TableSnapshot& t) { t.piles[3][1].faceUp = true; }},
        {"not one whole run", [&](TableSnapshot& t) { moveCards(t, 0, 10, 1); }},
        {"does not hold a row", [&](TableSnapshot& t) { moveCards(t, 22, 0, 1); }},
        // The stock deals from its highest pile with cards, so a lower pile cannot be empty before it.
        {"does not hold a row", [&](TableSnapshot& t) { moveCards(t, 19, 0, 10); }},
        {"face-up card", [](TableSnapshot& t) { t.piles[20][4].faceUp = true; }},
    };
    for (const Case& c : cases) {
        TableSnapshot table = dealt;
        c.damage(table);
        EXPECT_NE(table.Problem(variant).find(c.problem), std::string::npos) << c.problem << ": " << table.Problem(variant);
        solver::SolveResult result = solver::Solver(solver::SolveLimits{}).Solve(variant, table);
        EXPECT_FALSE(result.solved) << c.problem;
        EXPECT_EQ(result.problem, table.Problem(variant));
    }
}

// Tables taken along a win, as the game would hold them (face-down cards under face-up ones, rows dealt, runs
// collected), are the compact tables the same moves reach from the deal, and the rest of the win finishes
// each of them on the literal table.
TEST(TableSnapshotTest, ATableInPlayIsWhereTheMovesLeadAndTheRestOfTheWinFinishesIt) {
    const Variant variant = *Variant::Named("spider2");
    const solver::Deck deck = solver::DeckGenerator(variant, 5).DealNumber(2);
    solver::SolveResult win = solver::Solver(kFirstWin).Solve(variant, deck);
    ASSERT_TRUE(win.solved);
    const solver::DealLayout dealt(variant, deck);
    solver::Position reached = solver::Position::Start(dealt);
    for (size_t step = 0; step <= win.moves.size(); ++step) {
        SCOPED_TRACE(::testing::Message() << "after " << step << " moves");
        solver::ReplayChecker played(variant, deck);
        ASSERT_TRUE(played.Replay(Texts(win.moves, 0, step)).failure.empty());
        TableSnapshot table = played.Snapshot();
        ASSERT_EQ(table.Problem(variant), "");
        EXPECT_EQ(solver::Position::Start(solver::DealLayout(variant, table)), reached);
        // A column top still face down, as while a flip is shown, is the same table to the solver.
        for (auto& column : table.piles) {
            if (&column - &table.piles[0] < variant.columnCount && !column.empty()) column.back().faceUp = false;
        }
        EXPECT_EQ(solver::Position::Start(solver::DealLayout(variant, table)), reached);
        solver::ReplayChecker::Outcome rest =
            solver::ReplayChecker(variant, table).Replay(Texts(win.moves, step, win.moves.size()));
        EXPECT_TRUE(rest.won) << rest.failure;
        if (step < win.moves.size()) reached.Apply(dealt, win.moves[step]);
    }
}

// The game asks the solver about the table it shows, a won one included.
TEST(TableSnapshotTest, AWonTableIsSolvedInNoMove) {
    const Variant variant = *Variant::Named("spider1");
    const solver::Deck deck = solver::DeckGenerator(variant, 5).DealNumber(1);
    const solver::SolveResult win = solver::Solver(kFirstWin).Solve(variant, deck);
    ASSERT_TRUE(win.solved);
    solver::ReplayChecker played(variant, deck);
    ASSERT_TRUE(played.Replay(Texts(win.moves, 0, win.moves.size())).won);
    const solver::SolveResult won = solver::Solver(solver::SolveLimits{}).Solve(variant, played.Snapshot());
    EXPECT_TRUE(won.solved) << won.problem;
    EXPECT_TRUE(won.moves.empty());
}

TEST(TableSnapshotTest, ATableWithCardsStillHiddenIsSolvedFromWhereItStands) {
    const Variant variant = *Variant::Named("spider4");
    const solver::Deck deck = solver::DeckGenerator(variant, 5).DealNumber(4);
    solver::SolveResult win = solver::Solver(kFirstWin).Solve(variant, deck);
    ASSERT_TRUE(win.solved);
    // Halfway, past a deal or two, with cards still face down.
    solver::ReplayChecker played(variant, deck);
    ASSERT_TRUE(played.Replay(Texts(win.moves, 0, win.moves.size() / 2)).failure.empty());
    const TableSnapshot table = played.Snapshot();
    int hidden = 0;
    for (int column = 0; column < variant.columnCount; ++column) {
        for (const auto& card : table.piles[column]) hidden += !card.faceUp;
    }
    ASSERT_GT(hidden, 0);

    solver::SolveResult rest = solver::Solver(kShortened).Solve(variant, table);
    ASSERT_TRUE(rest.solved) << rest.problem;
    std::vector<std::string> texts = Texts(rest.moves, 0, rest.moves.size());
    solver::ReplayChecker::Outcome outcome = solver::ReplayChecker(variant, table).Replay(texts);
    EXPECT_TRUE(outcome.won) << outcome.failure;
}

}  // namespace
