#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace platform {
class FocusFrame;
}

namespace TorvelGame {

class Card;
class GameController;
class Stack;

// The table played by keyboard. A focus frame stops at each column, then at the foundations and at the stock
// (Left and Right go round); Up and Down choose how many cards of the focused column's movable run to take,
// counted from its top card. Enter or Space picks them up, and on another column drops them there by the
// controller's own move; a drop the rules refuse puts them back, as a refused drag does. Escape puts back what
// was picked up; D, and Enter on the stock, deal a row. Nothing is taken while cards fly or the table plays by
// itself, and the frames show only while the keyboard is in use and nothing covers the table.
class KeyboardPlay : public platform::Component {
public:
    explicit KeyboardPlay(GameController& controller) : controller(controller) {}

    // What decides whether the player can reach the table now (no screen over it); open when unset.
    void SetTableOpen(std::function<bool()> open) { tableOpen = std::move(open); }

    void MoveFocus(int stops);
    void ChangeDepth(int cards);
    void Activate();
    // Puts back what was picked up; false when nothing was.
    bool Cancel();
    void Deal();

    // The pile the focus stands on: a column, the first foundation, or the stock pile that deals next.
    int FocusedPileId() const;
    // How many cards of the focused column would be taken.
    int depth() const { return chosenDepth; }
    // The lowest card picked up, or null.
    const Card* held() const { return heldCard.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    enum class Stop { Column, Foundations, Stock };
    Stop StopKind() const;
    int StopCount() const;
    Stack* FocusedColumn() const;
    // The cards from the top of the column down that move together.
    int MovableRun(const Stack& column) const;
    bool MayAct() const;
    // Keeps the held card and the chosen depth true to a table that changes under them.
    void Revalidate();
    void ShowFrames();

    GameController& controller;
    std::function<bool()> tableOpen;
    int stop = 0;
    int chosenDepth = 1;
    // The column size the depth was chosen on: a change of the column starts again from its top card.
    int depthPileId = -1, depthPileSize = -1;
    platform::Weak<Card> heldCard;
    int heldPileId = -1;
    platform::Weak<platform::FocusFrame> focusFrame;
    platform::Weak<platform::FocusFrame> heldFrame;
};

}  // namespace TorvelGame
