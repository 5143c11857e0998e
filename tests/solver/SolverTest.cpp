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

}  // namespace
