#pragma once

#include <string_view>

#include "platform/Math.h"
#include "platform/ui/Text.h"
#include "services/ResManager.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace TorvelGame {

// The decorations every screen is built from: a picture of the interface atlas (or of another picture
// folder) or a label, placed in its parent, never a touch target (taps go to the buttons and hit areas
// around them).
struct UIParts {
    static platform::Image* AddPicture(platform::GameObject* parent, const char* name, const char* sprite,
                                       platform::Vec2 size, platform::Vec3 at = {},
                                       std::string_view folder = ResManager::UI_FOLDER);
    // Shrinks its text to fit the rectangle rather than spill over it.
    static platform::Text* AddLabel(platform::GameObject* parent, const char* name, platform::Vec2 size,
                                    platform::Vec3 at, int fontSize,
                                    platform::TextAlign align = platform::TextAlign::MiddleCenter);
};

}  // namespace TorvelGame
