#pragma once

#include <string>

namespace TorvelGame {

class Card;
class Stack;

// A proposed move: a card and the pile it should go to, held as ids and resolved through the registry.
class CardAndStack {
public:
    CardAndStack(const Card& card, const Stack& stack);
    CardAndStack(int cardId, int stackId) : cardId(cardId), stackId(stackId) {}

    Card* GetCard() const;
    Stack* GetStack() const;
    int GetStackId() const { return stackId; }
    std::string ToString() const;
    friend bool operator==(const CardAndStack&, const CardAndStack&) = default;

    int cardId;
    int stackId;
};

}  // namespace TorvelGame
