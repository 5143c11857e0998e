#pragma once

#include <vector>

namespace TorvelGame {

class Card;
class Stack;

// What the table's moves tell the game record kept above the table (undo history and score), and the one
// thing the rules ask of it. The table controller puts the record of the game in progress in the registry.
class MoveJournal {
public:
    virtual ~MoveJournal() = default;

    // Before the cards leave for their destinations (parallel to the cards); the move option says how the
    // move is recorded and scored.
    virtual void Moving(const std::vector<Card*>& cards, const std::vector<Stack*>& destinations, int option) = 0;
    // A card that play has just turned face up: scored, and noted in the newest entry, whose undo turns it back.
    virtual void TurnedUp(Card& card) = 0;
    // A row dealt from the stock, in dealing order: a new entry of its own, not scored.
    virtual void Dealt(const std::vector<Card*>& cards) = 0;
    // A completed run leaving its column (parallel origins), as part of the move that completed it: added to the
    // newest entry and scored.
    virtual void RunCollected(const std::vector<Card*>& run, const std::vector<Stack*>& origins) = 0;
    // Whether one of the last few entries took the card from that pile.
    virtual bool MovedRecently(const Card& card, const Stack& pile) const = 0;
};

}  // namespace TorvelGame
