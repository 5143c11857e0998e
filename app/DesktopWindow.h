#pragma once

#include <optional>

#include "platform/GameObject.h"
#include "platform/WindowPlacement.h"

namespace TorvelGame {

// The desktop window comes back where the player left it: its frame, maximised or full screen, kept on a
// display; a size given on the command line is the player's choice for that run. Where the window is, is stored
// whenever it changes (without a flush: leaving and going to the background flush it).
class DesktopWindow : public platform::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::optional<platform::WindowPlacement> noted;
};

}  // namespace TorvelGame
