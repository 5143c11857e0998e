#pragma once

#include "solver/DealLayout.h"
#include "solver/Position.h"

namespace solver {

// A player who sees what a person sees: face-up cards and how many lie face down. Before each step it looks
// a few hundred tables ahead among moves that turn no card (what comes up under a card is unknown to it),
// plays towards the best-looking table it found, and deals when it finds nothing better than what it has.
// It never returns to a table it has had. Used to check that the difficulty rating means something.
class HeuristicPlayer {
public:
    struct Game {
        bool won = false;
        int moves = 0;
    };

    static Game Play(const DealLayout& layout, int lookAhead = 300, int moveLimit = 1500);
};

}  // namespace solver
