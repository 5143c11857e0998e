#pragma once

#include <cstdint>
#include <string>

namespace solver {

// One step of a solution in the game's recorded form: a run moved between columns ("T:from-index-to", the
// index counted from the bottom of the source pile, face-down cards included) or a row dealt from a stock
// pile ("M:pile").
struct Move {
    enum class Kind : std::uint8_t { Transfer, Deal };

    Kind kind = Kind::Transfer;
    std::uint8_t from = 0;   // source column, or the stock pile dealt from
    std::uint8_t index = 0;  // position of the lowest moved card in the source column
    std::uint8_t to = 0;

    static Move Transfer(int from, int index, int to);
    static Move Deal(int stockPileId);

    std::string ToText() const;
    bool operator==(const Move&) const = default;
};

}  // namespace solver
