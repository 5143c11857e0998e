#pragma once

#include "platform/GameObject.h"

namespace platform {
class Button;
}

namespace TorvelGame {

// One twin of the start-game box: the framed panel with its five buttons, stacked in portrait and side by
// side in landscape, and the badges that mark new game and today's daily challenge.
class UIStartGameBoxItem : public platform::Component {
public:
    static UIStartGameBoxItem* Create(platform::GameObject* parent, const char* name, bool landscape);

    platform::Button* newGameButton = nullptr;
    platform::Button* replayButton = nullptr;
    platform::Button* statisticsButton = nullptr;
    platform::Button* dailyButton = nullptr;
    platform::Button* watchSolutionButton = nullptr;
    platform::GameObject* newGameTipGameObj = nullptr;
    platform::GameObject* dailyTipGameObj = nullptr;
};

}  // namespace TorvelGame
