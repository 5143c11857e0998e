#pragma once

#include <vector>

#include "platform/GameObject.h"

namespace TorvelGame {

class KeyboardPlay;

// The keys a desktop player expects: Ctrl+Z, H and N stand for the menu bar's undo, hint and start buttons
// and act only when those could be clicked; the arrows, Enter, Space and D play the table (KeyboardPlay)
// while nothing covers it; F11 toggles full screen. Escape is the input system's back key.
class DesktopShortcuts : public platform::Component {
public:
    explicit DesktopShortcuts(KeyboardPlay& table) : table(table) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    KeyboardPlay& table;
    std::vector<int> listeners;
};

}  // namespace TorvelGame
