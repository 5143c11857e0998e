#pragma once

#include "table/MoveJournal.h"

namespace TorvelGame {

class GameScore;
class RecordList;

// The game record as the table's moves reach it: each move, turn, stock deal and collected run goes into the
// undo history and the score of the game in progress.
class GameRecord : public MoveJournal {
public:
    GameRecord(RecordList& history, GameScore& score) : history_(history), score_(score) {}

    void Moving(const std::vector<Card*>& cards, const std::vector<Stack*>& destinations, int option) override;
    void TurnedUp(Card& card) override;
    void Dealt(const std::vector<Card*>& cards) override;
    void RunCollected(const std::vector<Card*>& run, const std::vector<Stack*>& origins) override;
    // Reads the newest five entries, never the first entry of the history.
    bool MovedRecently(const Card& card, const Stack& pile) const override;

private:
    RecordList& history_;
    GameScore& score_;
};

}  // namespace TorvelGame
