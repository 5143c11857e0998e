#include <gtest/gtest.h>

#include "solver/DeckGenerator.h"
#include "solver/Solver.h"

namespace {

// The table budget is what bounds a solving thread's memory, over all its tries and rounds together; a search
// may pass it only by the tables of one expansion.
TEST(SolverTest, TheTableBudgetBoundsEveryTryTogether) {
    solver::Variant variant = *solver::Variant::Named("spider4");
    for (std::uint64_t budget : {3000u, 120000u}) {
        solver::SolveLimits limits{.seconds = 0, .tables = budget, .shorteningTables = 0};
        solver::SolveResult result = solver::Solver(limits).Solve(variant, solver::DeckGenerator(variant, 5).DealNumber(1));
        EXPECT_LE(result.tables, budget + 200) << budget;
    }
}

// The shortening stops once a pass of wider beams saves hardly a move, so a budget without end gives the
// same win as the default one; a small budget is never overspent, since a pass it could not finish is not begun.
TEST(SolverTest, TheShorteningEndsWhenItHasConvergedOrBeforeItsBudgetWouldRunOut) {
    const solver::Variant variant = *solver::Variant::Named("zandor2");
    const solver::Deck deck = solver::DeckGenerator(variant, 5).DealNumber(2);
    auto solve = [&](std::uint64_t shorteningTables) {
        return solver::Solver(solver::SolveLimits{.seconds = 0, .tables = 1000000, .shorteningTables = shorteningTables})
            .Solve(variant, deck);
    };
    const solver::SolveResult firstWin = solve(0);
    const solver::SolveResult usual = solve(solver::SolveLimits::kDefaultShorteningTables);
    const solver::SolveResult endless = solve(1ull << 50);
    ASSERT_TRUE(firstWin.solved && usual.solved && endless.solved);
    EXPECT_LT(usual.moves.size(), firstWin.moves.size());
    EXPECT_EQ(endless.moves, usual.moves);
    EXPECT_EQ(endless.tables, usual.tables);
    EXPECT_LT(usual.tables - firstWin.tables, solver::SolveLimits::kDefaultShorteningTables);

    const std::uint64_t small = (usual.tables - firstWin.tables) / 2;
    const solver::SolveResult cut = solve(small);
    EXPECT_LE(cut.tables - firstWin.tables, small);
    EXPECT_LE(usual.moves.size(), cut.moves.size());
    EXPECT_LT(cut.moves.size(), firstWin.moves.size());
}

}  // namespace
