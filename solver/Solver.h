#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "solver/Deck.h"
#include "solver/Move.h"
#include "solver/TableSnapshot.h"
#include "solver/Variant.h"

namespace solver {

struct SolveLimits {
    // Room for passes of beams up to 256 tables a step on a four-suit deal, a few seconds; most easier deals
    // converge sooner.
    static constexpr std::uint64_t kDefaultShorteningTables = 16000000;

    double seconds = 10;          // for the whole solve, first win and shortening together; 0: no time limit
    std::uint64_t tables = 0;     // tables the search for a first win may generate; 0: as many as the time allows
    std::uint64_t shorteningTables = kDefaultShorteningTables;  // 0: the first win is kept as it was found
};

struct SolveResult {
    bool solved = false;
    bool unwinnable = false;      // a search over every legal move found no win
    std::vector<Move> moves;      // the win, replayed to a win on the literal table before it was kept
    std::uint64_t tables = 0;     // generated in all
    double seconds = 0;
    double firstWinSeconds = 0;   // until the first win was found, before it was shortened
    size_t firstWinMoves = 0;
    std::string problem;          // why there is no answer: the table is not one of the variant (or, a fault of
                                  // the solver's, its win did not replay)
};

// Finds a win for a table and makes it short. The search for a first win follows the time limit (or a table
// limit, for answers that are the same on every machine); when every way it tries runs out of tables, a
// complete search either finds a win they missed or proves that there is none. A found win is then shortened
// within its own table budget. Each solve holds at most about 1 GiB, and a stop request ends it within
// milliseconds with what it has.
class Solver {
public:
    explicit Solver(SolveLimits limits) : limits_(limits) {}

    SolveResult Solve(const Variant& variant, const TableSnapshot& table, std::stop_token stop = {}) const;
    SolveResult Solve(const Variant& variant, const Deck& deck, std::stop_token stop = {}) const;

private:
    SolveLimits limits_;
};

}  // namespace solver
