#pragma once

#include <string>

#include "platform/Math.h"

namespace platform {

class Button;
class GameObject;
class Text;

// Controls built in code, placed by their centre in the parent: the labels of every screen, and the plain
// backdrops, panels and buttons of what carries no art of its own (the simulated phone's ads and consent form,
// the SDK's dialogs and developer panel).
struct PlainControls {
    // A rectangle of the colour over the whole parent, which also keeps taps off what lies under it.
    static GameObject* AddBackdrop(GameObject* parent, const std::string& name, Color color);
    static GameObject* AddPanel(GameObject* parent, const std::string& name, Vec2 size, Color color);
    // Shrinks its text to fit rather than spill over; never a touch target.
    static Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec3 at,
                          int fontSize);
    // A coloured button with a bold label ("Label") inside it.
    static Button* AddButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 size, Vec3 at,
                             Color color, int fontSize);
};

}  // namespace platform
