#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "player/Level.h"
#include "player/MoveRecord.h"

namespace TorvelGame {

// One entry of a level file, as the solver wrote it: the deck order and its recorded solution.
struct LevelOriginal {
    int id = 0;
    int difficulty = 0;
    std::vector<int> cards;
    int steps = 0;
    std::vector<std::string> moves;
    int difficultyRate = 0;

    // Easier first: by `difficultyRate`, then by `steps`.
    int CompareTo(const LevelOriginal& other) const;
    Level GetLevelTable() const;
    // The parsed solution without unrecognised steps. Throws std::invalid_argument on a non-decimal number.
    std::vector<MoveRecord> GetMoveRecords() const;
    std::string ToString() const;

    // Throws std::invalid_argument naming the problem when `cards` is not the deck of the difficulty number
    // or a move is not a well-formed "T:from-index-to" or "M:n" step.
    void Validate(int difficulty) const;

    // The entries of a level file's text (a JSON array of entries), in file order. Throws
    // std::invalid_argument naming the entry and the problem when the text is not such an array.
    static std::vector<LevelOriginal> ParseList(std::string_view text);
};

}  // namespace TorvelGame
