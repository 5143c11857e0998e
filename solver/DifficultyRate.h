#pragma once

#include <vector>

#include "solver/DealLayout.h"
#include "solver/Move.h"

namespace solver {

// How hard a solved deal is for a person; lower is easier. It is the number of cards still face down each time
// the solution has to deal a row, summed over its deals: a deal that forces even a perfect player to deal onto
// a table with much still buried is one where a person, who cannot see those cards, gets stuck.
class DifficultyRate {
public:
    static int Of(const DealLayout& layout, const std::vector<Move>& solution);
};

}  // namespace solver
