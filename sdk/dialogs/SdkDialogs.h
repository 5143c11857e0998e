#pragma once

#include <string>

#include "platform/Math.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace TorvelSDK {

class UIDialog;

// The SDK's dialog templates and the plain look they share: a dimmed screen and a light panel with labels and
// buttons, drawn without the game's art.
class SdkDialogs {
public:
    // The dialog of the template under the parent; null for an unknown name.
    static UIDialog* Instantiate(const std::string& templateName, platform::GameObject* parent);

    // A full-screen object (named after the template) that dims and blocks what lies under it, and the panel
    // ("Panel") in its middle.
    static platform::GameObject* Screen(const std::string& name, platform::GameObject* parent);
    static platform::GameObject* Panel(platform::GameObject* screen, platform::Vec2 size);

    static const platform::Color INK, ACCEPT, DECLINE;
    static constexpr int BUTTON_FONT_SIZE = 32;
};

}  // namespace TorvelSDK
