#pragma once

#include <vector>

#include "platform/GameObject.h"

namespace TorvelGame {

// The keys a desktop player expects: Ctrl+Z, H and N stand for the menu bar's undo, hint and start buttons
// and act only when those could be clicked; F11 toggles full screen. Escape is the input system's back key.
class DesktopShortcuts : public platform::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<int> listeners;
};

}  // namespace TorvelGame
