// The move operation of the registry: every change of pile that counts in a game goes through here.
#include <set>

#include "platform/Log.h"
#include "platform/Strings.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/MoveJournal.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

constexpr double kMoveSeconds = 0.3;

// Ends a move, called either when the last card's flight is over or directly by MoveToStack. Piles
// are not spaced again for OPTION_NO_RECORD. Only OPTION_PLAIN outside an automatic sequence is
// announced, so an undo does not set off the search for completed runs and a win.
void FinishMove(int option) {
    Game& game = *ShareData::registry().currentGame;
    game.isMovingCard = false;
    if (option != ShareData::OPTION_NO_RECORD) ShareData::UpdateStackSpacing(false);
    if (option == ShareData::OPTION_PLAIN && !game.isAutoPlay) Game::AnnounceCardMove();
}

}  // namespace

std::vector<Card::Data> ShareData::GetCardDataList() {
    std::vector<Card::Data> list;
    for (const Card* card : registry().cards) list.push_back(card->GetData());
    return list;
}

void ShareData::UpdateStackSpacing(bool updateMoveable) {
    for (Stack* stack : registry().stacks) stack->UpdateSpacing(updateMoveable);
}

void ShareData::MoveToStack(const std::vector<Card*>& cards, Stack* destination, bool anim) {
    MoveToStack(cards, destination, OPTION_PLAIN, anim);
}

void ShareData::MoveToStack(const std::vector<Card*>& cards, Stack* destination, int option, bool anim) {
    MoveToStack(cards, std::vector<Stack*>(cards.size(), destination), option, anim);
}

void ShareData::MoveToStack(Card* card, Stack* destination, bool anim) {
    MoveToStack(std::vector<Card*>{card}, destination, OPTION_PLAIN, anim);
}

void ShareData::MoveToStack(Card* card, Stack* destination, int option, bool anim) {
    MoveToStack(std::vector<Card*>{card}, destination, option, anim);
}

void ShareData::MoveToStack(const std::vector<Card*>& cards, const std::vector<Stack*>& destinations, bool anim) {
    MoveToStack(cards, destinations, OPTION_PLAIN, anim);
}

void ShareData::MoveToStack(const std::vector<Card*>& cards, const std::vector<Stack*>& destinations, int option,
                            bool anim) {
    registry().currentGame->isMovingCard = true;
    // The journal is told first, while the cards still report the piles they are leaving; after
    // the loop those origins can no longer be read from them.
    registry().moveJournal->Moving(cards, destinations, option);
    // Holds origin and destination ids once each: three cards going from pile 2 to pile 5 leave
    // {2, 5}, so both piles are refreshed a single time after the loop.
    std::set<int> touched;
    bool finishAttached = false;
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        Stack* destination = destinations[i];
        touched.insert(card->GetStackId());
        touched.insert(destination->Id());
        // A card already on its destination keeps its place, but its pile is still refreshed
        // below.
        if (card->GetStack() == destination) continue;
        card->RemoveFromCurrentStack();
        if (!anim) {
            destination->AddCard(card);
            continue;
        }
        destination->gameObject().SetAsLastSibling();
        // Only the last card carries the finishing callback, so a move of several cards ends once
        // and not once per card.
        bool last = i + 1 == cards.size();
        finishAttached = last;
        destination->AddCardWithAnim(card, last ? std::function<void()>([option] { FinishMove(option); }) : nullptr,
                                     kMoveSeconds);
    }
    for (int id : touched) {
        // A negative id names no pile and cannot index the registry's vector.
        if (id < 0) continue;
        platform::LogDebug(platform::Format("UpdateCardMoveableState : {0}", id));
        registry().stacks[id]->UpdateCardMoveableState();
    }
    // Without a flight to wait for (or when the last card stayed where it was) the move ends now.
    if (!finishAttached) FinishMove(option);
}

// Call this after the move that uncovered the card, since the journal notes the turn in its newest
// entry; MovingCards::MoveToDestination keeps that order.
void ShareData::TurnUp(Card& card) {
    card.FlipUp(true);
    registry().moveJournal->TurnedUp(card);
}

}  // namespace TorvelGame
