/*
 * Takes a table through checking, searching, replaying and shortening, and gathers the outcome in
 * one SolveResult. A single deadline and stop token serve all stages, while the table limit is set
 * separately for the first win and for the shortening. No move list enters the result before it
 * has replayed to a win from the starting table.
 */
#include "solver/Solver.h"

#include <chrono>

#include "solver/CompleteSearch.h"
#include "solver/DealLayout.h"
#include "solver/ReplayChecker.h"
#include "solver/SolutionShortener.h"
#include "solver/WinSearch.h"

namespace solver {

namespace {

// Builds a new checker for each call, since a replay changes its piles. Going through ToText also
// tests the texts that would be recorded.
bool ReplaysToAWin(const Variant& variant, const TableSnapshot& table, const std::vector<Move>& moves) {
    std::vector<std::string> texts;
    for (const Move& move : moves) texts.push_back(move.ToText());
    return ReplayChecker(variant, table).Replay(texts).won;
}

}  // namespace

SolveResult Solver::Solve(const Variant& variant, const Deck& deck, std::stop_token stop) const {
    return Solve(variant, TableSnapshot::Dealt(variant, deck), std::move(stop));
}

SolveResult Solver::Solve(const Variant& variant, const TableSnapshot& table, std::stop_token stop) const {
    const auto started = Budget::Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Budget::Clock::now() - started).count(); };
    SolveResult result;
    result.problem = table.Problem(variant);
    if (!result.problem.empty()) return result;

    Budget budget;
    // A limit of 0 leaves the budget's own default in place.
    if (limits_.tables > 0) budget.tables = limits_.tables;
    // Beyond some thirty years the clock's arithmetic would overflow; that is no limit at all.
    if (limits_.seconds > 0 && limits_.seconds < 1e9) {
        budget.deadline = started + std::chrono::duration_cast<Budget::Clock::duration>(
                                        std::chrono::duration<double>(limits_.seconds));
    }
    budget.stop = std::move(stop);

    DealLayout layout(variant, table);
    WinSearch::Result search = WinSearch::Run(layout, budget);
    result.tables = search.tables;
    std::vector<Move> win = std::move(search.moves);
    bool won = search.won;
    // The complete search runs only if the first one reports that it saw everything and stayed
    // under its table limit. If it ends neither won nor unwinnable, both flags stay false and
    // problem stays empty: the deal is undecided.
    if (!won && search.sawEverything && search.tables < budget.tables) {
        CompleteSearch::Result complete = CompleteSearch::Run(layout, budget.Within(search.tables, Budget::kNoTableLimit));
        result.tables += complete.tables;
        result.unwinnable = complete.outcome == CompleteSearch::Outcome::Unwinnable;
        won = complete.outcome == CompleteSearch::Outcome::Won;
        win = std::move(complete.moves);
    }
    // Set here for the early returns below and overwritten once shortening is done.
    result.seconds = elapsed();
    if (!won) return result;
    // The searches play on the compact table; the literal one has the last word.
    if (!ReplaysToAWin(variant, table, win)) {
        result.problem = "the win found does not replay on the literal table";
        return result;
    }
    result.solved = true;
    result.firstWinSeconds = elapsed();
    result.firstWinMoves = win.size();
    // Copied, because win is moved into the shortener while this first win remains the fallback.
    result.moves = win;
    if (limits_.shorteningTables > 0) {
        // The copy keeps the deadline and stop token, so shortening gets only the time that is
        // left.
        Budget shortening = budget;
        shortening.tables = limits_.shorteningTables;
        SolutionShortener::Result shorter = SolutionShortener::Shorten(layout, std::move(win), shortening, result.tables);
        result.tables += shorter.tables;
        // A result that is no shorter, or does not replay, is dropped without making the solve
        // fail.
        if (shorter.moves.size() < result.moves.size() && ReplaysToAWin(variant, table, shorter.moves)) {
            result.moves = std::move(shorter.moves);
        }
    }
    result.seconds = elapsed();
    return result;
}

}  // namespace solver
