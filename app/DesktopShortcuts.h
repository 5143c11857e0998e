#pragma once

#include <vector>

#include "platform/GameObject.h"

namespace TorvelGame {

// The keys a desktop player expects, mapped onto the game channel's messages: Ctrl+Z undoes, H hints,
// N deals a new game, F11 toggles full screen. Escape is the input system's back key.
class DesktopShortcuts : public platform::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<int> listeners;
};

}  // namespace TorvelGame
