#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "solver/Variant.h"

namespace solver {

// A deck order in the game's form: card ids, the first at the bottom of the stock, the last dealt first.
struct Deck {
    std::vector<int> cardIds;

    // Parses one comma-separated line; it must be a permutation of the variant's card ids. On failure the
    // result is empty and `error` says why.
    static Deck Parse(std::string_view line, const Variant& variant, std::string& error);
    std::string ToText() const;
    bool IsEmpty() const { return cardIds.empty(); }
};

}  // namespace solver
