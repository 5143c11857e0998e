#pragma once

#include <cstdint>
#include <vector>

#include "solver/Budget.h"
#include "solver/DealLayout.h"
#include "solver/Move.h"

namespace solver {

// The search for a first win, phase by phase between stock deals: tables are ranked by how ordered they look,
// every table reached is remembered so that none is searched twice (and takes the shortest way found to it),
// and a narrow search that fails is retried wider, under several weightings of the evaluation and orders of
// equal-looking tables in turn, while the budget lasts. The few deals these tries do not win soon mostly fall
// to a beam search, which wins other deals than they do: beams of growing width take turns with the tries.
// Counting moves in the ranking would cost solved deals; the shortening does better at cutting the moves a
// free search spends.
class WinSearch {
public:
    // At most this many tables are held at once, about 600 MB, whatever the budget.
    static constexpr std::uint64_t kMaxTablesHeld = 3500000;

    struct Result {
        bool won = false;
        std::vector<Move> moves;
        std::uint64_t tables = 0;      // generated over all tries
        bool sawEverything = false;    // every try ran out of tables to look at before its budget ran out
    };

    static Result Run(const DealLayout& layout, const Budget& budget);
};

}  // namespace solver
