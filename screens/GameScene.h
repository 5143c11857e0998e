#pragma once

#include "platform/Math.h"

namespace TorvelGame {

class GameManager;

// Builds the game scene: the canvas with the theme background, the table, the top bar, the dialogs and
// the loading screen, then the dialog manager and the application controller that start it.
class GameScene {
public:
    static GameManager* Build();
};

}  // namespace TorvelGame
