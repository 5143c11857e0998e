/*
 * Reads one step of a recorded solution by cutting the text at ':' and, for a "T" step, at its two
 * dashes.
 */
#include "player/MoveRecord.h"

#include <stdexcept>

#include "platform/Strings.h"

namespace TorvelGame {

namespace {

int ParseDecimal(std::string_view piece) {
    std::optional<int> value = platform::ParseInt(piece);
    if (!value) throw std::invalid_argument(platform::Format("\"{0}\" is not a decimal number", piece));
    return *value;
}

}  // namespace

// There are three outcomes besides a full record. Text without exactly one ':' gives none, an
// unknown tag gives an Unrecognised record whose numbers are not read, and a "T" step without
// exactly two dashes keeps its type with numbers at 0.
std::optional<MoveRecord> MoveRecord::Parse(std::string_view text) {
    // Level files hold millions of steps: the pieces are views, nothing is copied.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(0, colon), numbers = text.substr(colon + 1);
    MoveRecord record;
    if (tag == "M") {
        record.type = DealCard;
        record.fromStackId = ParseDecimal(numbers);
    } else if (tag == "T") {
        record.type = MoveCard;
        const size_t first = numbers.find('-');
        const size_t second = first == std::string_view::npos ? first : numbers.find('-', first + 1);
        if (second != std::string_view::npos && numbers.find('-', second + 1) == std::string_view::npos) {
            record.fromStackId = ParseDecimal(numbers.substr(0, first));
            // In "3-10-5" the dashes stand at 1 and 4, so the middle piece starts at 2 and has 4 -
            // 1 - 1 = 2 characters, "10".
            record.fromStackIndex = ParseDecimal(numbers.substr(first + 1, second - first - 1));
            record.toStackId = ParseDecimal(numbers.substr(second + 1));
        }
    }
    return record;
}

std::string MoveRecord::ToString() const {
    return platform::Format("type : {0} {1}-{2}-{3}", type, fromStackId, fromStackIndex, toStackId);
}

}  // namespace TorvelGame
