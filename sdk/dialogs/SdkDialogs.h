#pragma once

#include <string>

#include "platform/Math.h"

namespace platform {
class GameObject;
class Button;
class Text;
}  // namespace platform

namespace TorvelSDK {

class UIDialog;

// The SDK's dialog templates and the plain look they share: a dimmed screen, a light panel, labels and
// buttons, drawn without the game's art.
class SdkDialogs {
public:
    // The dialog of the template under the parent; null for an unknown name.
    static UIDialog* Instantiate(const std::string& templateName, platform::GameObject* parent);

    // A full-screen object (named after the template) that dims and blocks what lies under it.
    static platform::GameObject* Screen(const std::string& name, platform::GameObject* parent);
    static platform::GameObject* Panel(platform::GameObject* screen, platform::Vec2 size);
    static platform::Text* Label(platform::GameObject* parent, const char* name, const std::string& text,
                                 platform::Vec2 size, platform::Vec2 at, int fontSize);
    static platform::Button* AddButton(platform::GameObject* parent, const char* name, const std::string& label,
                                       platform::Vec2 size, platform::Vec2 at, platform::Color color);
};

}  // namespace TorvelSDK
