#pragma once

#include "platform/GameObject.h"
#include "platform/MessageDispatcher.h"

namespace TorvelGame {

class GameController;

// The table screen until the application controller exists: a portrait canvas with the table of the mode
// setting, a new game dealt at once, and the application's answers to the table: completed runs, the clock
// and the win after every announced move, undo on "U" and the hint on "H". Its state goes to the driver's
// dump as "play".
class TableScreen : public platform::Component {
public:
    // Creates the canvas "TableCanvas" with the table on it, as a root of the current scene.
    static TableScreen* Create();

    GameController& controller() const { return *controller_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCardMove(const platform::Message& message);
    void Undo();

    GameController* controller_ = nullptr;
    platform::MessageHandler onCardMove_{this, &TableScreen::OnCardMove};
    int undoKey_ = 0;
    int hintKey_ = 0;
};

}  // namespace TorvelGame
