#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "tools/solver/DealLayout.h"
#include "tools/solver/Move.h"

namespace solver {

// Depth-first search over every legal move, remembering each table reached. Unlike the ranked search it drops
// no move, so when it runs out of tables without a win the deal is proven unwinnable. It keeps only a hash per
// table, so it can go through many more tables than the ranked search in the same memory.
class CompleteSearch {
public:
    enum class Outcome { Won, Unwinnable, OutOfBudget };

    struct Result {
        Outcome outcome = Outcome::OutOfBudget;
        std::vector<Move> moves;  // the win, when won
        std::uint64_t tables = 0;
    };

    // Stops after `maxTables` tables or at `deadline`, whichever comes first.
    static Result Run(const DealLayout& layout, std::uint64_t maxTables, std::chrono::steady_clock::time_point deadline);
};

}  // namespace solver
