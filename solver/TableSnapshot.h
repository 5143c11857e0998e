#pragma once

#include <string>
#include <vector>

#include "solver/Deck.h"
#include "solver/Variant.h"

namespace solver {

// A table as the game holds it: every pile by the game's pile id (columns, then foundations, then stock
// piles), its cards bottom first by card id, each face up or down. The solver takes a copy of it, so the game
// may go on changing its own table while a solve runs.
struct TableSnapshot {
    struct Card {
        int id = 0;
        bool faceUp = false;
        bool operator==(const Card&) const = default;
    };

    std::vector<std::vector<Card>> piles;

    // The table right after the game has dealt this deck order.
    static TableSnapshot Dealt(const Variant& variant, const Deck& deck);

    // Why this is not a table the variant's rules can reach; empty when it is one. A face-down card on top of
    // a column is allowed: the rules turn it after the next move, and so does the solver at once.
    std::string Problem(const Variant& variant) const;
};

}  // namespace solver
