/*
 * Keeps the moves as a stack of records and takes them back from the last one. In a record, cards,
 * origin piles and order numbers are parallel lists, and flips are kept apart. Undo first turns
 * the last record's flips down, then runs the callback set by Append, and HandleAfterUndo returns
 * the cards one order number at a time. A record with nothing more to do is removed by
 * HasMoreToUndo, which also ends the working state.
 */
#include "play/RecordList.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Strings.h"
#include "play/GameScore.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

// Reads the piles the cards lie on now, so a record that relies on it must be made before the
// cards move.
std::vector<Stack*> CurrentPiles(const std::vector<Card*>& cards) {
    std::vector<Stack*> piles;
    piles.reserve(cards.size());
    for (Card* card : cards) piles.push_back(card->GetStack());
    return piles;
}

template <class T>
std::vector<int> IdsOf(const std::vector<T*>& items, int (*id)(const T*)) {
    std::vector<int> ids;
    ids.reserve(items.size());
    for (const T* item : items) ids.push_back(id(item));
    return ids;
}

int CardId(const Card* card) { return card->Id; }
int StackId(const Stack* stack) { return stack->Id(); }

bool AllBelow(const std::vector<int>& ids, size_t count) {
    // With a count of 52 the ids 0 to 51 pass; an empty list passes too.
    return std::all_of(ids.begin(), ids.end(), [count](int id) { return id >= 0 && size_t(id) < count; });
}

}  // namespace

RecordList::Record::Record(const std::vector<Card*>& cards) : Record(cards, CurrentPiles(cards)) {}

RecordList::Record::Record(const std::vector<Card*>& cards, Stack* origin)
    : Record(cards, std::vector<Stack*>(cards.size(), origin)) {}

RecordList::Record::Record(const std::vector<Card*>& cards, const std::vector<Stack*>& origins)
    : cardList(cards), originsStackList(origins), moveOrder(cards.size(), 0) {}

// The ids are used as indexes without a check, so Load must have verified them first.
RecordList::Record::Record(const RecordSaveData& data) {
    const auto& registry = ShareData::registry();
    for (size_t i = 0; i < data.cards.size(); ++i) {
        cardList.push_back(registry.cards[data.cards[i]]);
        originsStackList.push_back(registry.stacks[data.origins[i]]);
        // A saved list of orders may be shorter than the cards, and the missing ones count as 0,
        // the newest: orders of just 1 for three cards become 1, 0, 0, and the last two cards go
        // back first.
        moveOrder.push_back(i < data.orders.size() ? data.orders[i] : 0);
    }
    for (int id : data.flips) flipCards.push_back(registry.cards[id]);
}

void RecordList::Record::AddInFront(const std::vector<Card*>& cards, const std::vector<Stack*>& piles) {
    // Order 0 is the newest step. Adding one card to a record with orders 0, 0 gives 0, 1, 1, so
    // the added card is returned before the other two.
    for (int& order : moveOrder) ++order;
    cardList.insert(cardList.begin(), cards.begin(), cards.end());
    originsStackList.insert(originsStackList.begin(), piles.begin(), piles.end());
    moveOrder.insert(moveOrder.begin(), cards.size(), 0);
}

void RecordList::Record::Undo() {
    // Only a face-up card turns down, taking its points back; turning one up here would note a flip in this very
    // list while it is walked.
    for (Card* card : flipCards) {
        if (!card->IsUp()) continue;
        card->FlipDown(false);
        // The card has not changed piles at this point, so the game prices the flip with the same
        // pile as source and destination.
        ShareData::registry().gameScore->Undo(card, card->GetStack());
    }
    platform::LogDebug(platform::Format("Undo=================>1 callback : {0}", !callback));
    // The callback may remove this entry from the history, so it runs from a copy.
    if (auto done = callback) done();
    platform::LogDebug("Undo=================>2");
}

void RecordList::Record::UndoMore() {
    if (moveOrder.empty()) return;
    // Each call returns just the cards with the lowest order. A record with 0, 1, 1 needs two
    // calls: one card first, then the other two together. The split keeps the cards' relative
    // order, so they land on their piles in the recorded sequence.
    const int newest = *std::min_element(moveOrder.begin(), moveOrder.end());
    std::vector<Card*> cards;
    std::vector<Stack*> origins;
    std::vector<Card*> keptCards;
    std::vector<Stack*> keptOrigins;
    std::vector<int> keptOrders;
    for (size_t i = 0; i < cardList.size(); ++i) {
        if (moveOrder[i] == newest) {
            cards.push_back(cardList[i]);
            origins.push_back(originsStackList[i]);
        } else {
            keptCards.push_back(cardList[i]);
            keptOrigins.push_back(originsStackList[i]);
            keptOrders.push_back(moveOrder[i]);
        }
    }
    const Game& game = *ShareData::registry().currentGame;
    // Cards dealt from the stock go back without a flight.
    bool fromStock = std::any_of(originsStackList.begin(), originsStackList.end(),
                                 [&game](const Stack* s) { return game.MainStacksContain(s->Id()); });
    // The record is cut down before the cards move, so code reached from the move finds only what
    // is left to undo. The stock test above looks at all origins the record still had, not only
    // those of this step.
    cardList = std::move(keptCards);
    originsStackList = std::move(keptOrigins);
    moveOrder = std::move(keptOrders);
    ShareData::MoveToStack(cards, origins, ShareData::OPTION_UNDO, !fromStock);
}

RecordSaveData RecordList::Record::GetSaveData() const {
    return {IdsOf(cardList, &CardId), IdsOf(originsStackList, &StackId), moveOrder, IdsOf(flipCards, &CardId)};
}

std::string RecordList::Record::ToString() const { return GetSaveData().ToString(); }

void RecordList::Append(Record record) {
    // The callback points at this list, so the list must stay at its address while it holds
    // records. Loaded records pass through here as well and can be undone like new ones.
    record.HandelCallback([this] { HandleAfterUndo(); });
    records.push_back(std::move(record));
}

void RecordList::Add(const std::vector<Card*>& cards) { Append(Record(cards)); }
void RecordList::Add(const std::vector<Card*>& cards, Stack* origin) { Append(Record(cards, origin)); }
void RecordList::Add(const std::vector<Card*>& cards, const std::vector<Stack*>& origins) {
    Append(Record(cards, origins));
}

void RecordList::AddToLastEntry(const std::vector<Card*>& cards, const std::vector<Stack*>& origins) {
    // Cards added to the last entry are undone together with it; with no history they become an
    // entry of their own.
    if (records.empty())
        Add(cards, origins);
    else
        records.back().AddInFront(cards, origins);
}

void RecordList::AddToLastEntry(Card* card, Stack* origin) { AddToLastEntry(std::vector<Card*>{card}, {origin}); }

void RecordList::AddFlip(Card* card) {
    // A flip belongs to the move that caused it, so with no move recorded it is not noted.
    if (!records.empty()) records.back().AddFlip(card);
}

bool RecordList::Undo() {
    platform::LogDebug(platform::Format("Undo Start records.Count : {0}", records.size()));
    if (records.empty()) return false;
    platform::LogDebug("Undo Start record : " + records.back().ToString());
    // Set before the record's Undo, because the callback run inside it may finish the record and
    // clear the flag; set afterwards, it would stay on.
    isWorking = true;
    records.back().Undo();
    return true;
}

bool RecordList::HasMoreToUndo() {
    if (records.empty()) return false;
    if (records.back().HasMoreToDo()) return true;
    // The question has a side effect: a finished record is removed here, so references to it end
    // and the last record is now an older move.
    records.pop_back();
    isWorking = false;
    return false;
}

void RecordList::UndoMore() {
    if (records.empty()) return;
    platform::LogDebug(platform::Format("UndoMore! records : {0}", records.size()));
    isWorking = true;
    records.back().UndoMore();
}

void RecordList::HandleAfterUndo() {
    // Ends when the record has been removed, so one undo does not run on into the move before it.
    while (HasMoreToUndo()) {
        platform::LogDebug("UndoMore!");
        UndoMore();
    }
}

void RecordList::DeleteLast() {
    // Only forgets the entry; cards and score stay as they are.
    if (!records.empty()) records.pop_back();
}

void RecordList::Reset() { records.clear(); }

std::vector<RecordSaveData> RecordList::GetSaveData() const {
    std::vector<RecordSaveData> data;
    data.reserve(records.size());
    for (const Record& record : records) data.push_back(record.GetSaveData());
    return data;
}

bool RecordList::Load(const std::vector<RecordSaveData>& data) {
    // The old history is dropped first, so it is gone even when the new data is refused.
    Reset();
    const auto& registry = ShareData::registry();
    for (const RecordSaveData& entry : data) {
        // Every id is checked before any entry is built, so a bad one leaves the history empty.
        bool valid = AllBelow(entry.cards, registry.cards.size()) && AllBelow(entry.flips, registry.cards.size()) &&
                     AllBelow(entry.origins, registry.stacks.size()) && entry.origins.size() == entry.cards.size();
        if (!valid) return false;
    }
    // Built in saved order, oldest first, which leaves the latest move at the back where Undo
    // takes it.
    for (const RecordSaveData& entry : data) Append(Record(entry));
    return true;
}

}  // namespace TorvelGame
