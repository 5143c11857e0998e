#pragma once

#include <cstdint>
#include <vector>

namespace TorvelGame {

class Card;
class Stack;
class GameController;

// The player's hint: the game's best move flown as a copy of the cards, or the stock outlined when there
// is no move.
class Hint {
public:
    static constexpr int MAX_NUMBER_OF_HINTS = 1;

    explicit Hint(GameController& controller);

    void Start();
    // The overlay's end.
    void Stop() { isRunning = false; }
    void MoveCard();
    void MakeHint(Card& card, Stack& pile);
    void MakeHint(Stack& pile);
    // The card and every card above it on its pile, lowest first.
    static std::vector<Card*> GroupFrom(const Card& card);
    // The stock pile that would be dealt from next, or none.
    static Stack* MainStackHint();
    bool IsRunning() const { return isRunning; }
    bool StopCondition() const { return counter >= MAX_NUMBER_OF_HINTS; }

private:
    bool isRunning = false;
    int32_t counter = 0;
    bool showedFirstHint = false;
    std::vector<Card*> visited;
    GameController& gameController;
};

}  // namespace TorvelGame
