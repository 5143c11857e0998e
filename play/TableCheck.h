#pragma once

#include <optional>
#include <string>
#include <vector>

#include "play/GameSaveData.h"

namespace TorvelGame {

// Whether a position (a saved game, or the live table collected as one) is a whole, consistent table of the
// current game: one pile list per pile, each card exactly once in the piles and in the deck order, one valid
// face per card, columns whose face-down cards lie under their face-up ones and whose top is face up,
// foundations that are empty or hold one complete run, a win flag that matches the foundations, and an undo
// history each of whose entries, taken back newest first, finds its cards where it left them and leaves such a
// table again. The game and the ranks and suits of its cards are the registry's.
class TableCheck {
public:
    // Why the position is no such table, in a few words; none when it is one.
    static std::optional<std::string> Fault(const GameSaveData& position);
    // Turns face up the face-down card on top of each column, as play does after a move, and notes the turn in
    // the newest undo entry. Returns the cards turned; piles or faces that are not whole are left alone.
    static std::vector<int> TurnUpColumnTops(GameSaveData& position);
};

}  // namespace TorvelGame
