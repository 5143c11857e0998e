/*
 * Routes each table event to the undo history, the score or both, so the two stay in step. Undo
 * moves reach the score alone, and MovedRecently reads the history back.
 */
#include "play/GameRecord.h"

#include "play/GameScore.h"
#include "play/RecordList.h"
#include "table/Card.h"
#include "table/ShareData.h"

namespace TorvelGame {

void GameRecord::Moving(const std::vector<Card*>& cards, const std::vector<Stack*>& destinations, int option) {
    switch (option) {
        case ShareData::OPTION_PLAIN:
            history_.Add(cards);
            score_.Move(cards, destinations);
            break;
        case ShareData::OPTION_REVERSED_RECORD:
            // The history gets the cards in reverse, the score in the order given.
            history_.Add(std::vector<Card*>(cards.rbegin(), cards.rend()));
            score_.Move(cards, destinations);
            break;
        case ShareData::OPTION_UNDO:
            // Adding an entry here would make the undo itself undoable.
            score_.Undo(cards, destinations);
            break;
        default:
            break;
    }
}

void GameRecord::TurnedUp(Card& card) {
    score_.Move(&card, card.GetStack());
    history_.AddFlip(&card);
}

void GameRecord::Dealt(const std::vector<Card*>& cards) { history_.Add(cards); }

void GameRecord::RunCollected(const std::vector<Card*>& run, const std::vector<Stack*>& origins) {
    // The run joins the newest entry, so one undo takes back both the move and the collection.
    history_.AddToLastEntry(run, origins);
    score_.Move(run, origins);
}

bool GameRecord::MovedRecently(const Card& card, const Stack& pile) const {
    const auto& records = history_.GetRecords();
    const int newest = int(records.size()) - 1;
    // With 8 entries this reads positions 7 down to 3; with 3 entries, 2 and 1.
    for (int position = newest; position >= 1 && position >= newest - 4; --position) {
        const auto& cards = records[position].GetCards();
        const auto& origins = records[position].GetStacks();
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i] == &card && origins[i] == &pile) return true;
    }
    return false;
}

}  // namespace TorvelGame
