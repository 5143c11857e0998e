#pragma once

#include "platform/Clock.h"

namespace TorvelGame {

class Card;
class Stack;
class GameController;

// The idle hint's timing: while counting, every 15 s of game time without a touch it asks the table
// controller to show the best move (or the stock) as a glow.
class HintAuto {
public:
    static constexpr double HINT_AUTO_TIMER = 15.0;

    explicit HintAuto(GameController& controller);

    void Start();
    void Stop() { isRunning = false; }
    // One frame of game time.
    void Update(platform::Ticks frameTicks);
    void AutoHint();
    void MakeHint(Card& card);
    void MakeHint(Stack& pile);
    bool IsRunning() const { return isRunning; }

private:
    GameController& gameController;
    // Counted in ticks so that the 15 s end on an exact frame.
    platform::Ticks timer = platform::SecondsToTicks(HINT_AUTO_TIMER);
    bool isRunning = false;
};

}  // namespace TorvelGame
