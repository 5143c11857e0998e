#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

// A canvas of 720 x 1280 reference pixels filling the 720 x 1280 window, so that window pixel (x, y) is
// scene point (x - 360, 640 - y).
class CanvasTest : public RuntimeTest {
protected:
    CanvasTest();
    // A raycast target (a plain Graphic) of the given size centred on a window pixel.
    platform::GameObject* Box(std::string name, platform::GameObject* parent, platform::Vec2 windowCentre,
                              platform::Vec2 size);
    platform::Input& input() { return runtime().input(); }
    void Tap(platform::Vec2 window);

    platform::Canvas* canvas;
};

}  // namespace testsupport
