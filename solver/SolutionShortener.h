#pragma once

#include <vector>

#include "solver/DealLayout.h"
#include "solver/Move.h"

namespace solver {

// Cuts detours out of a found solution: from each table of the solution it looks for one legal move that
// reaches a later table of the same solution and jumps there. A best-first search wanders, and every step
// saved is a step less in the recorded solution that the game replays.
class SolutionShortener {
public:
    static std::vector<Move> Shorten(const DealLayout& layout, const std::vector<Move>& moves);
};

}  // namespace solver
