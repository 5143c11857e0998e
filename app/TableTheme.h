#pragma once

#include "platform/GameObject.h"

namespace TorvelGame {

// The player's theme on the table: the background behind it, in the version of the orientation in force, and
// the cards' faces and backs.
class TableTheme {
public:
    // The theme's background takes the place of the one in the scene.
    void UpdateGameTheme(bool landscape);
    // Every card of the table takes the theme's face style and back.
    static void UpdateCardStyle();
    void UpdateThemeOrientation(bool landscape) const;

private:
    platform::Weak<platform::GameObject> currentThemeGameObj;
};

}  // namespace TorvelGame
