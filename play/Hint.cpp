/*
 * Shows one hint at a time through the controller. Start clears the last run and asks the game for
 * a move; a move found is shown with its cards, otherwise a stock pile is, and with neither the
 * hint ends at once. When something is shown, the running flag stays set until the callback given
 * to the controller calls Stop.
 */
#include "play/Hint.h"

#include "platform/Log.h"
#include "play/GameController.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

Hint::Hint(GameController& controller) : gameController(controller) { visited.reserve(MAX_NUMBER_OF_HINTS); }

void Hint::Start() {
    showedFirstHint = false;
    visited.clear();
    counter = 0;
    isRunning = true;
    MoveCard();
}

void Hint::MoveCard() {
    if (auto move = ShareData::registry().currentGame->HintTest()) {
        showedFirstHint = true;
        MakeHint(*move->GetCard(), *move->GetStack());
        ++counter;
        return;
    }
    if (!showedFirstHint) platform::LogDebug("hint cardAndStack == null!");
    Stack* stock = MainStackHint();
    if (!stock) {
        isRunning = false;
        return;
    }
    MakeHint(*stock);
    ++counter;
}

void Hint::MakeHint(Card& card, Stack& pile) {
    visited.push_back(&card);
    // The callback holds a bare pointer to this Hint, which must therefore outlive the animation.
    gameController.HintMove(GroupFrom(card), &pile, [this] { Stop(); });
}

void Hint::MakeHint(Stack& pile) {
    gameController.HintMainStack(&pile, [this] { Stop(); });
}

std::vector<Card*> Hint::GroupFrom(const Card& card) {
    const auto& cards = card.GetStack()->cards();
    return {cards.begin() + card.GetIndexOnStack(), cards.end()};
}

Stack* Hint::MainStackHint() {
    const Game& game = *ShareData::registry().currentGame;
    if (!game.HasMainStacks()) return nullptr;
    const auto& ids = game.GetMainStackIDs();
    // Piles are taken from the last id back: with ids 50, 51, 52 and 52 empty, 51 is returned.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        if (Stack* pile = ShareData::registry().stacks[*id]; !pile->IsEmpty()) return pile;
    return nullptr;
}

}  // namespace TorvelGame
