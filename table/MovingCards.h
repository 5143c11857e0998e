/*
 * Holds the cards in hand between pick-up and drop, together with the position of the drag layer
 * and the gap between the cards. The list tells whether a group is in hand, while moveStarted
 * separately tells whether dragging has begun.
 */
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace TorvelGame {

class Card;
class Stack;

// The group of cards the player drags or a tap sends off, lowest card first.
class MovingCards {
public:
    explicit MovingCards(platform::GameObject* dragLayer);

    void Reset();
    void Add(Card* card) { Add(card, {0, 0}); }
    void Add(Card* card, platform::Vec2 startPosition);
    bool MoveStarted() const { return moveStarted; }
    void SetMoveStarted(bool started);
    void Move(platform::Vec2 delta);
    void MoveToDestination(Stack* destination, bool anim);
    void ReturnToOldPosition();
    void ReturnBack() { ReturnToOldPosition(); }

    bool IsEmpty() const { return cardList.empty(); }
    bool HasCards() const { return !cardList.empty(); }
    int GetSize() const { return static_cast<int>(cardList.size()); }
    // True for an empty group as well, so test HasCards too where a card must exist.
    bool HasSingleCard() const { return cardList.size() < 2; }
    Card* First() const { return cardList.empty() ? nullptr : cardList.front(); }
    // With y 100 and spacing 20, the card at index 2 lies at 60.
    float GetPositionY(float y, int index) const { return y - spacing * index; }
    const std::vector<Card*>& cards() const { return cardList; }

private:
    void PlaceDragLayer();

    std::vector<Card*> cardList;
    bool moveStarted = false;
    platform::Vec2 screenPosition;
    platform::Vec2 localPosition;
    float spacing = 0;
    platform::GameObject* cardsGo;
};

}  // namespace TorvelGame
