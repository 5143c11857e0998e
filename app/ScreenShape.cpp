/*
 * Compares the shape of the drawing surface with the orientation the scene is laid out in.
 * Measured records the surface size, and Follow compares the current size with that record, so it
 * keeps reporting the same need until Measured is called again.
 */
#include "app/ScreenShape.h"

#include "platform/Device.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "services/SettingManager.h"
#include "table/ShareData.h"

namespace TorvelGame {
namespace {

// The drawing surface's size in pixels; none when nothing is drawn.
std::optional<platform::Vec2> SurfaceSize() {
    const platform::Renderer* renderer = platform::Runtime::Current().renderer();
    if (!renderer) return std::nullopt;
    return renderer->OutputSize();
}

// A square counts as portrait: 800 by 800 fails the strict comparison, while 801 by 800 is
// landscape.
MyOrientation ShapeOf(platform::Vec2 size) { return size.x > size.y ? MyOrientation::Landscape : MyOrientation::Portrait; }

}  // namespace

MyOrientation ScreenShape::StartOrientation() {
    SettingManager& settings = SettingManager::Instance();
    const std::optional<platform::Vec2> surface = SurfaceSize();
    if (surface && platform::Runtime::Current().options().sizeChosen &&
        ShapeOf(*surface) != settings.GetScreenOrientation())
        settings.SetScreenOrientation(ShapeOf(*surface));
    return settings.GetScreenOrientation();
}

void ScreenShape::Force(MyOrientation orientation) {
    platform::Runtime::Current().ForceOrientation(orientation == MyOrientation::Landscape
                                                      ? platform::ScreenOrientation::LandscapeLeft
                                                      : platform::ScreenOrientation::Portrait);
}

void ScreenShape::Measured() {
    measured = SurfaceSize();
    ShareData::MeasureReferenceSize();
}

ScreenShape::Need ScreenShape::Follow(MyOrientation laidOut) const {
    const std::optional<platform::Vec2> size = SurfaceSize();
    // Before the first Measured the record is empty, so an existing surface counts as changed.
    if (!size || size == measured) return Need::Nothing;
    // With 1280 by 720 laid out as landscape, 1600 by 900 gives Layout and 720 by 1280 gives Turn.
    return ShapeOf(*size) == laidOut ? Need::Layout : Need::Turn;
}

}  // namespace TorvelGame
