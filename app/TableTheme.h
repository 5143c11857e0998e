#pragma once

#include "platform/GameObject.h"

namespace TorvelGame {

class ThemeOrientation;

// The player's theme on the table: the background behind it, in the version of the orientation in force, and
// the cards' faces and backs.
class TableTheme {
public:
    // The theme's background takes the place of the one in the scene.
    void UpdateGameTheme(bool landscape);
    // Every card of the table takes the theme's face style and back.
    static void UpdateCardStyle();
    void UpdateThemeOrientation(bool landscape) const;
    // The background's picture of that orientation starts decoding, to be ready when the screen turns.
    void PrepareOrientation(bool landscape) const;

private:
    // The background's portrait and landscape versions; none without a background.
    ThemeOrientation* Versions() const;

    platform::Weak<platform::GameObject> currentThemeGameObj;
};

}  // namespace TorvelGame
