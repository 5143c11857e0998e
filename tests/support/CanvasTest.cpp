/*
 * Builds the canvas and boxes for UI tests and injects taps in window pixels.
 */
#include "tests/support/CanvasTest.h"

#include "platform/ui/Graphic.h"

namespace testsupport {

using namespace platform;

CanvasTest::CanvasTest() { canvas = GameObject::CreateRect("Canvas", nullptr, {720, 1280})->AddComponent<Canvas>(); }

GameObject* CanvasTest::Box(std::string name, GameObject* parent, Vec2 windowCentre, Vec2 size) {
    GameObject* box = GameObject::CreateRect(std::move(name), parent ? parent : &canvas->gameObject(), size);
    // Window y grows downwards and scene y upwards: (360, 640) becomes (0, 0), and (0, 0) becomes
    // (-360, 640).
    box->SetWorldPosition({windowCentre.x - 360, 640 - windowCentre.y});
    box->AddComponent<Graphic>();
    return box;
}

void CanvasTest::Tap(Vec2 window) {
    input().InjectPointerDown(window);
    input().InjectPointerUp(window);
}

}  // namespace testsupport
