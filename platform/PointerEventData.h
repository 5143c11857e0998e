#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace platform {

class GameObject;

// One pointer (the mouse, or one finger) as the handlers see it. Positions are window pixels, origin top
// left, y down; Canvas::ScreenToWorld turns them into scene points. The object pointers are valid while
// the handler runs.
struct PointerEventData {
    int64_t pointerId = 0;
    Vec2 position;
    Vec2 delta;  // since the previous event of this pointer
    Vec2 pressPosition;
    GameObject* currentRaycast = nullptr;  // the topmost raycast target under the pointer now, or null
    GameObject* pointerPress = nullptr;    // the raycast target hit by the press, or null
    bool dragging = false;
    bool eligibleForClick = false;  // pressed and no drag began yet
};

}  // namespace platform
