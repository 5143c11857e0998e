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

std::optional<MoveRecord> MoveRecord::Parse(std::string_view text) {
    std::vector<std::string> pieces = platform::Split(text, ':');
    if (pieces.size() != 2) return std::nullopt;
    MoveRecord record;
    if (pieces[0] == "M") {
        record.type = DealCard;
        record.fromStackId = ParseDecimal(pieces[1]);
    } else if (pieces[0] == "T") {
        record.type = MoveCard;
        std::vector<std::string> numbers = platform::Split(pieces[1], '-');
        if (numbers.size() == 3) {
            record.fromStackId = ParseDecimal(numbers[0]);
            record.fromStackIndex = ParseDecimal(numbers[1]);
            record.toStackId = ParseDecimal(numbers[2]);
        }
    }
    return record;
}

std::string MoveRecord::ToString() const {
    return platform::Format("type : {0} {1}-{2}-{3}", type, fromStackId, fromStackIndex, toStackId);
}

}  // namespace TorvelGame
