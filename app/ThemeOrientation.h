#pragma once

#include "platform/GameObject.h"

namespace TorvelGame {

// Switches a table background between its portrait and landscape versions and lets their full-screen
// pictures cover the screen again.
class ThemeOrientation : public platform::Component {
public:
    platform::GameObject* portraitGo = nullptr;
    platform::GameObject* landscapeGo = nullptr;
    bool isLandscape = false;

    void SetScreenOrientation(bool landscape);
    // Starts decoding the picture of that orientation's version, which the screen takes a little later.
    void Prepare(bool landscape);
};

}  // namespace TorvelGame
