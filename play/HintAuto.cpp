/*
 * Counts frame time down and, at zero, has the controller glow the cards of the game's best move
 * or, without one, the next stock pile. Update has to be called with each frame's ticks and does
 * nothing until Start.
 */
#include "play/HintAuto.h"

#include "platform/Runtime.h"
#include "play/GameController.h"
#include "play/Hint.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

HintAuto::HintAuto(GameController& controller) : gameController(controller) {}

void HintAuto::Start() {
    isRunning = true;
    timer = platform::SecondsToTicks(HINT_AUTO_TIMER);
}

void HintAuto::Update(platform::Ticks frameTicks) {
    if (!isRunning) return;
    timer -= frameTicks;
    if (timer <= 0) {
        // The wait starts again in full, so a late frame does not shorten the next one.
        timer = platform::SecondsToTicks(HINT_AUTO_TIMER);
        AutoHint();
    }
    // The window loop sleeps while nothing moves: the end of the count wakes it.
    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.RequestFrameAt(runtime.clock().now() + timer);
}

void HintAuto::AutoHint() {
    if (auto move = ShareData::registry().currentGame->HintTest()) {
        MakeHint(*move->GetCard());
        return;
    }
    // With no move and an empty stock nothing is shown, and the count simply goes on.
    if (Stack* stock = Hint::MainStackHint()) MakeHint(*stock);
}

void HintAuto::MakeHint(Card& card) { gameController.HintAutoCards(Hint::GroupFrom(card)); }

void HintAuto::MakeHint(Stack& pile) { gameController.HintAutoStack(&pile); }

}  // namespace TorvelGame
