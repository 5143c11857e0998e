#pragma once

#include <string>

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace TorvelGame {

// The one look of a dialog opening and closing: its framed part grows from a little smaller while the whole
// dialog (dimming included) fades in, and shrinks back while it fades out. Dialogs without these clips keep
// opening and closing within the calling frame.
class DialogAnimation {
public:
    static constexpr double OPEN_SECONDS = 0.25;
    static constexpr double CLOSE_SECONDS = 0.2;
    static constexpr float SMALL_SCALE = 0.8f;

    // Gives the dialog object an animator with the "Open" and "Close" clips; `panelPath` names the child that
    // grows and shrinks (empty: the dialog object itself). The fade needs a canvas group, added when missing.
    static platform::Animator* AddOpenClose(platform::GameObject& dialog, const std::string& panelPath);
};

}  // namespace TorvelGame
