#pragma once

#include <cstdint>
#include <vector>

#include "solver/Budget.h"
#include "solver/DealLayout.h"
#include "solver/Move.h"

namespace solver {

// Depth-first search over every legal move, remembering each table reached. Unlike the ranked search it drops
// no move, so when it runs out of tables without a win the deal is proven unwinnable (unless two tables share
// a 64-bit hash). It keeps a hash per table and the tables of the path it is on, far less than the ranked
// search's whole tables.
class CompleteSearch {
public:
    enum class Outcome { Won, Unwinnable, OutOfBudget };

    struct Result {
        Outcome outcome = Outcome::OutOfBudget;
        std::vector<Move> moves;  // the win, when won
        std::uint64_t tables = 0;
    };

    // At most this many tables are remembered, about 768 MB at the set's last growth; a search that would need
    // more proves nothing.
    static constexpr std::uint64_t kMaxTables = 30000000;

    static Result Run(const DealLayout& layout, const Budget& budget);
};

}  // namespace solver
