#pragma once

#include <optional>

#include "platform/Math.h"
#include "services/MyOrientation.h"

namespace TorvelGame {

// The surface the scene is laid out on and the orientation it is held in. A phone's screen turns to the
// orientation in force; a desktop window, or a headless run's surface, takes its shape, and one that the player
// reshapes asks for a new layout.
class ScreenShape {
public:
    // What the surface asks of the scene laid out in some orientation.
    enum class Need {
        Nothing,
        // A new size of the same shape: the same orientation laid out again.
        Layout,
        // The other shape: the other orientation.
        Turn,
    };

    // The orientation the game starts in: the stored one, unless a size chosen on the command line has the
    // other shape, which is the player's choice, stored.
    static MyOrientation StartOrientation();
    // Holds the screen in that orientation; `Auto` holds it in portrait.
    static void Force(MyOrientation orientation);

    // The surface as it is now is the one laid out: its reference size is measured again.
    void Measured();
    Need Follow(MyOrientation laidOut) const;

private:
    std::optional<platform::Vec2> measured;
};

}  // namespace TorvelGame
