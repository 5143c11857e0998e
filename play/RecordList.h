#pragma once

#include <functional>
#include <string>
#include <vector>

#include "play/RecordSaveData.h"

namespace TorvelGame {

class Card;
class Stack;

// The history of the game in progress: one entry per player action, taken back whole by one undo.
class RecordList {
public:
    // One entry: the cards it moved with their origins, grouped by generation (0 = newest group, at the
    // front), and the cards it turned face up.
    class Record {
    public:
        explicit Record(const std::vector<Card*>& cards);
        Record(const std::vector<Card*>& cards, Stack* origin);
        Record(const std::vector<Card*>& cards, const std::vector<Stack*>& origins);
        // Ids must have been checked against the table.
        explicit Record(const RecordSaveData& data);

        void AddFlip(Card* card) { flipCards.push_back(card); }
        void AddInFront(const std::vector<Card*>& cards, const std::vector<Stack*>& piles);
        // Turns the entry's cards face down again, then calls the callback.
        void Undo();
        // Takes back the group of the smallest generation.
        void UndoMore();
        bool HasMoreToDo() const { return !cardList.empty(); }
        void HandelCallback(std::function<void()> callback) { this->callback = std::move(callback); }
        const std::vector<Card*>& GetCards() const { return cardList; }
        const std::vector<Stack*>& GetStacks() const { return originsStackList; }
        const std::vector<int>& GetMoveOrder() const { return moveOrder; }
        const std::vector<Card*>& GetFlipCards() const { return flipCards; }
        RecordSaveData GetSaveData() const;
        std::string ToString() const;

    private:
        std::vector<Card*> cardList;
        std::vector<Stack*> originsStackList;
        std::vector<int> moveOrder;
        std::vector<Card*> flipCards;
        std::function<void()> callback;
    };

    void Add(const std::vector<Card*>& cards);
    void Add(const std::vector<Card*>& cards, Stack* origin);
    void Add(const std::vector<Card*>& cards, const std::vector<Stack*>& origins);
    void AddToLastEntry(const std::vector<Card*>& cards, const std::vector<Stack*>& origins);
    void AddToLastEntry(Card* card, Stack* origin);
    void AddFlip(Card* card);
    bool Undo();
    bool HasMoreToUndo();
    void UndoMore();
    void HandleAfterUndo();
    void DeleteLast();
    void Reset();
    std::vector<RecordSaveData> GetSaveData() const;
    // Rebuilds the history; false (and an empty history) when any id names no card or pile of the table.
    bool Load(const std::vector<RecordSaveData>& data);

    const std::vector<Record>& GetRecords() const { return records; }
    int Count() const { return static_cast<int>(records.size()); }

private:
    void Append(Record record);

    std::vector<Record> records;
    bool isWorking = false;
};

}  // namespace TorvelGame
