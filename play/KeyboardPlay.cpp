/*
 * Turns key actions into moves on the table and draws one frame for the focus and one for the
 * cards in hand. The focus is a number on a ring of columns, foundations and stock, which StopKind
 * and FocusedColumn decode. Picking up moves nothing: the lowest card and its pile id are
 * remembered until Activate passes the run to the controller. The table can change between two
 * keys, so ChangeDepth, Activate and the drawing call Revalidate before they use the held card or
 * the depth.
 */
#include "play/KeyboardPlay.h"

#include <algorithm>
#include <vector>

#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/ui/FocusFrame.h"
#include "play/GameController.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

const platform::Color kFocusColor = platform::Color::Rgb8(64, 200, 255);
const platform::Color kHeldColor = platform::Color::Rgb8(255, 214, 64);
// The focus margin is the wider one, so both frames can be seen when they surround the same cards.
constexpr float kThickness = 5, kFocusMargin = 6, kHeldMargin = 2;

// The % of a negative number is negative in C++, so count is added before a second %: -1 on a ring
// of 9 gives 8. The count must not be 0.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

void KeyboardPlay::Awake() {
    // Over the cards, the dragged cards and the hints alike.
    focusFrame = platform::FocusFrame::Create(&gameObject(), "KeyboardFocus", kFocusColor, kThickness);
    heldFrame = platform::FocusFrame::Create(&gameObject(), "KeyboardHeld", kHeldColor, kThickness);
}

int KeyboardPlay::StopCount() const {
    const Game* game = controller.game();
    if (!game) return 0;
    // Column ids start at 0, so a last id of 6 means 7 columns, and with foundations and stock the
    // ring has 9 stops.
    return game->GetLastTableauId() + 1 + (game->HasFoundationStacks() ? 1 : 0) + (game->HasMainStacks() ? 1 : 0);
}

KeyboardPlay::Stop KeyboardPlay::StopKind() const {
    const Game& game = *controller.game();
    // Needs a game. The stop is wrapped again here because it is kept when the ring changes its
    // length with another game.
    const int column = Wrap(stop, StopCount());
    if (column <= game.GetLastTableauId()) return Stop::Column;
    if (column == game.GetLastTableauId() + 1 && game.HasFoundationStacks()) return Stop::Foundations;
    return Stop::Stock;
}

Stack* KeyboardPlay::FocusedColumn() const {
    // The game is tested first because StopKind dereferences it.
    if (!controller.game() || StopKind() != Stop::Column) return nullptr;
    return ShareData::registry().stacks[static_cast<size_t>(Wrap(stop, StopCount()))];
}

int KeyboardPlay::FocusedPileId() const {
    const Game* game = controller.game();
    if (!game) return -1;
    switch (StopKind()) {
        case Stop::Column:
            return FocusedColumn()->Id();
        case Stop::Foundations:
            return game->GetFoundationStackIDs().front();
        case Stop::Stock:
            break;
    }
    const auto& stacks = ShareData::registry().stacks;
    const auto& stock = game->GetMainStackIDs();
    const auto next = std::find_if(stock.rbegin(), stock.rend(), [&](int id) { return !stacks[id]->IsEmpty(); });
    // When the whole stock is empty the first stock pile is returned, so the focus still has a
    // pile to stand on.
    return next == stock.rend() ? stock.front() : *next;
}

int KeyboardPlay::MovableRun(const Stack& column) const {
    int run = 0;
    // Counts from the top card down and ends at the first card that is face down or that the game
    // will not add to the movement. An empty column gives 0.
    for (int i = column.GetSize() - 1; i >= 0; --i, ++run) {
        const Card& card = *column.GetCard(i);
        if (!card.IsUp() || !controller.game()->AddCardToMovementTest(card)) break;
    }
    return run;
}

bool KeyboardPlay::MayAct() const {
    const Game* game = controller.game();
    return game && !game->isAutoPlay && !game->isMovingCard && (!tableOpen || tableOpen());
}

void KeyboardPlay::MoveFocus(int stops) {
    if (const int count = StopCount()) stop = Wrap(stop + stops, count);
    ShowFrames();
}

void KeyboardPlay::ChangeDepth(int cards) {
    Revalidate();
    // The depth is frozen while cards are in hand. The upper bound is at least 1 because clamp
    // needs a range that is not reversed, even when the run is 0; with a run of 3, a depth of 2
    // plus 5 ends at 3.
    if (const Stack* column = FocusedColumn(); column && !heldCard)
        chosenDepth = std::clamp(chosenDepth + cards, 1, std::max(1, MovableRun(*column)));
    ShowFrames();
}

void KeyboardPlay::Activate() {
    Revalidate();
    if (!MayAct()) return;
    Stack* column = FocusedColumn();
    if (Card* card = heldCard.get()) {
        // The hand is emptied before the move is tried, so it is empty whatever the outcome. A
        // refused run needs no move back, since its cards never left their column.
        heldCard = {};
        // On its own column, the foundations or the stock the run is put back, as a drag dropped there would be.
        const bool moved = column && column->Id() != heldPileId && controller.MoveRun(*card, *column);
        if (!moved) controller.StartAutoHint();
    } else if (StopKind() == Stop::Stock) {
        Deal();
    } else if (column && chosenDepth <= column->GetSize()) {
        // In a column of 8, a depth of 3 takes index 5, the lowest of the top three. The size test
        // above keeps out an empty column, where the depth is still 1.
        Card* lowest = column->GetCard(column->GetSize() - chosenDepth);
        if (controller.CanPickUp(*lowest)) {
            // A press stops the hints, as a touch's does.
            controller.StopAllHint();
            heldCard = lowest;
            heldPileId = column->Id();
        }
    }
    ShowFrames();
}

bool KeyboardPlay::Cancel() {
    if (!heldCard) return false;
    heldCard = {};
    controller.StartAutoHint();
    ShowFrames();
    return true;
}

void KeyboardPlay::Deal() {
    // Cards in hand keep the stock shut, as a drag under way does.
    if (!MayAct() || heldCard || !controller.game()->HasMainStacks()) return;
    controller.StopAllHint();
    controller.TouchMainStack();
    controller.StartAutoHint();
    ShowFrames();
}

void KeyboardPlay::Revalidate() {
    if (Card* card = heldCard.get()) {
        // A held card is let go once it has left the pile it was picked up from, was turned down
        // or may no longer be moved.
        const Stack* pile = card->GetStack();
        if (!pile || pile->Id() != heldPileId || !card->IsUp() || !controller.game()->AddCardToMovementTest(*card))
            heldCard = {};
    }
    const Stack* column = FocusedColumn();
    if (!column) return;
    // Another column or another size sets the depth back to the top card. The clamp below handles
    // a run that got shorter while the size stayed the same.
    if (column->Id() != depthPileId || column->GetSize() != depthPileSize) {
        chosenDepth = 1;
        depthPileId = column->Id();
        depthPileSize = column->GetSize();
    }
    chosenDepth = std::clamp(chosenDepth, 1, std::max(1, MovableRun(*column)));
}

// Drawn anew each frame, so the frames follow cards that move without a key press.
void KeyboardPlay::LateUpdate() { ShowFrames(); }

void KeyboardPlay::ShowFrames() {
    platform::FocusFrame* focus = focusFrame.get();
    platform::FocusFrame* held = heldFrame.get();
    if (!focus || !held) return;
    const bool shown = controller.game() && StopCount() > 0 && platform::Runtime::Current().input().keyboardInUse() &&
                       (!tableOpen || tableOpen());
    if (!shown) {
        // Whatever covers the table or takes the pointer puts back what the keys held.
        heldCard = {};
        focus->Hide();
        held->Hide();
        return;
    }
    Revalidate();
    const auto& stacks = ShareData::registry().stacks;
    std::vector<const platform::GameObject*> targets;
    // Expects an empty target list, as the pile itself is used only when no card was added. The
    // first index can be -1, for an empty pile, and is raised to 0.
    auto cardsFrom = [&targets](const Stack& pile, int first) {
        for (int i = std::max(first, 0); i < pile.GetSize(); ++i) targets.push_back(&pile.GetCard(i)->gameObject());
        if (targets.empty()) targets.push_back(&pile.gameObject());
    };
    const Game& game = *controller.game();
    switch (StopKind()) {
        case Stop::Column: {
            const Stack& column = *FocusedColumn();
            // With cards in hand the frame shows where they would land.
            cardsFrom(column, column.GetSize() - (heldCard ? 1 : chosenDepth));
            break;
        }
        case Stop::Foundations:
            for (int id : game.GetFoundationStackIDs()) targets.push_back(&stacks[id]->gameObject());
            break;
        case Stop::Stock:
            cardsFrom(*stacks[FocusedPileId()], stacks[FocusedPileId()]->GetSize() - 1);
            break;
    }
    focus->Surround(targets, kFocusMargin);
    if (const Card* card = heldCard.get()) {
        // Without this the held frame would also surround the focused cards.
        targets.clear();
        cardsFrom(*card->GetStack(), card->GetIndexOnStack());
        held->Surround(targets, kHeldMargin);
    } else {
        held->Hide();
    }
}

}  // namespace TorvelGame
