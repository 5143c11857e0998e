#pragma once

#include <string>
#include <vector>

namespace TorvelGame {

// The stored form of one undo entry: card ids, origin pile ids, generations and turned card ids.
struct RecordSaveData {
    std::vector<int> cards;
    std::vector<int> origins;
    std::vector<int> orders;
    std::vector<int> flips;

    std::string ToString() const;
    friend bool operator==(const RecordSaveData&, const RecordSaveData&) = default;
};

}  // namespace TorvelGame
