#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "solver/BackgroundSolve.h"
#include "solver/DeckGenerator.h"
#include "solver/ReplayChecker.h"

namespace {

using solver::BackgroundSolve;
using solver::SolveLimits;
using solver::TableSnapshot;
using solver::Variant;

// Polls as a frame loop would; false when the solve is still running after `seconds`. The result is read
// before asking whether the solve is done, since the solve may end between the two reads.
bool FinishesWithin(const BackgroundSolve& solve, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (solve.Result() == nullptr) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(solve.IsDone());
    return true;
}

TableSnapshot Dealt(const Variant& variant, int number) {
    return TableSnapshot::Dealt(variant, solver::DeckGenerator(variant, 5).DealNumber(number));
}

TEST(BackgroundSolveTest, ASolveRunsWhileTheCallerGoesOnAndItsWinReplays) {
    const Variant variant = *Variant::Named("zandor2");
    TableSnapshot table = Dealt(variant, 1);
    BackgroundSolve solve(variant, table, SolveLimits{.seconds = 0, .tables = 4000000, .shorteningTables = 100000});
    // The solve has its own copy: the caller's table may change at once.
    TableSnapshot callersTable = table;
    table.piles.clear();
    ASSERT_TRUE(FinishesWithin(solve, 60));
    ASSERT_NE(solve.Result(), nullptr);
    ASSERT_TRUE(solve.Result()->solved) << solve.Result()->problem;
    std::vector<std::string> texts;
    for (const auto& move : solve.Result()->moves) texts.push_back(move.ToText());
    EXPECT_TRUE(solver::ReplayChecker(variant, callersTable).Replay(texts).won);
}

// Both solves would run for half a minute or more: a four-suit deal with an hour's limit and a shortening
// without a table limit, which widens its beams until they save hardly a move.
TEST(BackgroundSolveTest, ACancelOrTheDeadlineEndsASolveWithWhatItHas) {
    const Variant variant = *Variant::Named("spider4");
    const SolveLimits endless{.seconds = 3600, .shorteningTables = 1ull << 50};

    BackgroundSolve cancelled(variant, Dealt(variant, 0), endless);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(cancelled.IsDone());
    EXPECT_EQ(cancelled.Result(), nullptr) << "a result was handed out while the search still ran";
    cancelled.Cancel();
    ASSERT_TRUE(FinishesWithin(cancelled, 20)) << "the search did not notice the cancel";
    // What was found before the stop is kept, and replays.
    if (cancelled.Result()->solved) {
        std::vector<std::string> texts;
        for (const auto& move : cancelled.Result()->moves) texts.push_back(move.ToText());
        EXPECT_TRUE(solver::ReplayChecker(variant, Dealt(variant, 0)).Replay(texts).won);
    }

    BackgroundSolve timed(variant, Dealt(variant, 0), SolveLimits{.seconds = 0.5, .shorteningTables = 1ull << 50});
    ASSERT_TRUE(FinishesWithin(timed, 20)) << "the search ran past its deadline";
    EXPECT_LT(timed.Result()->seconds, 5.0);
}

TEST(BackgroundSolveTest, ATableOfAnotherVariantEndsAtOnceWithItsProblem) {
    BackgroundSolve solve(*Variant::Named("spider1"), Dealt(*Variant::Named("zandor1"), 0), SolveLimits{});
    ASSERT_TRUE(FinishesWithin(solve, 20));
    EXPECT_FALSE(solve.Result()->solved);
    EXPECT_NE(solve.Result()->problem.find("expected 23 piles"), std::string::npos) << solve.Result()->problem;
}

// Dropping a running solve does not wait for its search, which would run for an hour; its thread ends by itself.
TEST(BackgroundSolveTest, DroppingARunningSolveReturnsAtOnce) {
    const Variant variant = *Variant::Named("spider4");
    const auto started = std::chrono::steady_clock::now();
    for (int n = 0; n < 3; ++n) {
        BackgroundSolve solve(variant, Dealt(variant, n), SolveLimits{.seconds = 3600, .shorteningTables = 1ull << 50});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(solve.IsDone());
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
}

}  // namespace
