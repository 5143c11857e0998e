/*
 * Builds moves and writes them as text; a deal keeps its pile in `from` and zeroes the rest, so
 * equal deals compare equal.
 */
#include "solver/Move.h"

namespace solver {

Move Move::Transfer(int from, int index, int to) {
    // Each value must fit in a byte.
    return Move{Kind::Transfer, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(index),
                static_cast<std::uint8_t>(to)};
}

Move Move::Deal(int stockPileId) { return Move{Kind::Deal, static_cast<std::uint8_t>(stockPileId), 0, 0}; }

std::string Move::ToText() const {
    if (kind == Kind::Deal) return "M:" + std::to_string(from);
    return "T:" + std::to_string(from) + "-" + std::to_string(index) + "-" + std::to_string(to);
}

}  // namespace solver
