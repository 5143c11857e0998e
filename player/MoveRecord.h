#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TorvelGame {

// One step of a solver's recorded solution: "T:from-index-to" moves the card at `fromStackIndex` of pile
// `fromStackId` (and the cards above it) to pile `toStackId`; "M:n" deals a row from the stock.
struct MoveRecord {
    static constexpr int MoveCard = 1;
    static constexpr int DealCard = 2;
    static constexpr int Unrecognised = -1;

    int type = Unrecognised;
    int fromStackId = 0;
    int fromStackIndex = 0;
    int toStackId = 0;

    // No record when the text does not split into exactly two pieces around ':'. Throws
    // std::invalid_argument when a number is not decimal.
    static std::optional<MoveRecord> Parse(std::string_view text);

    std::string ToString() const;
};

}  // namespace TorvelGame
