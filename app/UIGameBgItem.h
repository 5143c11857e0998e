#pragma once

#include <string>

#include "platform/GameObject.h"

namespace TorvelGame {

// The table background of a theme: a portrait and a landscape picture under a ThemeOrientation, each
// stretched to cover the screen.
class UIGameBgItem : public platform::Component {
public:
    // Where a background's two pictures live: "<folder>/<name>_portrait" and "<folder>/<name>_landscape".
    static constexpr const char* GAME_BG_FOLDER = "Texture/GameBg";
    // The tag by which the controller finds the background on show.
    static constexpr const char* TAG = "ThemeItem";

    // The background object named `backgroundName` under `parent`, covering it; null when neither picture
    // exists.
    static platform::GameObject* Create(const std::string& backgroundName, platform::GameObject* parent);
};

}  // namespace TorvelGame
