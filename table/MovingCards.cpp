/*
 * Carries a group of cards from pick-up until it goes to a pile or back. Add collects the cards
 * and their spacing, SetMoveStarted hangs them on the drag layer, Move shifts that layer, and
 * MoveToDestination or ReturnToOldPosition empties the list. Add appends, so the list has to be
 * empty before a new group is picked up.
 */
#include "table/MovingCards.h"

#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"

namespace TorvelGame {

MovingCards::MovingCards(platform::GameObject* dragLayer) : cardsGo(dragLayer) {}

void MovingCards::Reset() {
    moveStarted = false;
    cardList.clear();
    cardsGo->SetLocalPosition({0, 0, 0});
}

void MovingCards::Add(Card* card, platform::Vec2 startPosition) {
    screenPosition = startPosition;
    localPosition = Tools::ScreenPointToLocalPointInGameTable(screenPosition);
    Stack* stack = card->GetStack();
    spacing = stack->GetSpacing();
    // Takes the card and those above it: index 3 in a pile of 6 gathers indices 3, 4 and 5.
    for (int i = card->GetIndexOnStack(); i < stack->GetSize(); ++i) {
        Card* joining = stack->GetCard(i);
        joining->SaveOldPosition();
        cardList.push_back(joining);
    }
}

void MovingCards::PlaceDragLayer() { cardsGo->SetLocalPosition({localPosition.x, localPosition.y, 0}); }

void MovingCards::SetMoveStarted(bool started) {
    moveStarted = started;
    if (!started) return;
    PlaceDragLayer();
    for (int i = 0; i < GetSize(); ++i) {
        cardList[i]->SetParent(cardsGo, true);
        cardList[i]->SetPosition({0, -spacing * i, 0});
    }
}

void MovingCards::Move(platform::Vec2 delta) {
    screenPosition = screenPosition + delta;
    localPosition = Tools::ScreenPointToLocalPointInGameTable(screenPosition);
    PlaceDragLayer();
}

void MovingCards::MoveToDestination(Stack* destination, bool anim) {
    // Read before the move, which changes the pile the card reports; the list must not be empty
    // here.
    Stack* origin = cardList.front()->GetStack();
    ShareData::MoveToStack(cardList, destination, anim);
    Card* uncovered = origin->GetTopCard();
    // Tableau ids come first, so an id up to the last tableau id marks a column, and only there is
    // a face-down card turned up.
    if (uncovered && origin->Id() <= ShareData::registry().currentGame->GetLastTableauId() && !uncovered->IsUp())
        ShareData::TurnUp(*uncovered);
    cardList.clear();
}

void MovingCards::ReturnToOldPosition() {
    for (Card* card : cardList) card->ReturnToOldPosition();
    cardList.clear();
    cardsGo->SetLocalPosition({0, 0, 0});
}

}  // namespace TorvelGame
