/*
 * Resizes the tile's rectangle once, at Start, by comparing the screen's shape with 9:16: a
 * narrower screen changes the height, and a wider one changes the width.
 */
#include "app/FullScreenTextureTile.h"

#include "platform/Device.h"
#include "platform/Runtime.h"

namespace TorvelGame {

void FullScreenTextureTile::Start() {
    const platform::Device& device = platform::Runtime::Current().device();
    const float screenWidth = static_cast<float>(device.screenWidth());
    const float screenHeight = static_cast<float>(device.screenHeight());
    if (screenWidth <= 0 || screenHeight <= 0) return;

    float bottom = 0, top = 1;
    const platform::Rect& safe = device.safeArea();
    // A device that reports no safe area is all safe area.
    if (matchSafeArea && safe.h > 0) {
        bottom = safe.y / screenHeight;
        top = (safe.y + safe.h) / screenHeight;
    }
    const platform::Vec2 size = gameObject().RectSize();
    // A 1080 by 2400 screen gives 2.222 / 1.778 = 1.25, so the height grows by a quarter, times
    // the safe share.
    const float stretch = screenHeight / screenWidth / DESIGN_HEIGHT_RATIO;
    if (screenWidth / screenHeight < DESIGN_WIDTH_RATIO) {
        if (matchHeight) gameObject().SetSize({size.x, (top - bottom) * size.y * stretch});
    } else {
        // At 1200 by 1600 stretch is 0.75, which widens the rectangle by a third; at exactly 9:16
        // it is 1 and nothing changes.
        gameObject().SetSize({size.x / stretch, size.y});
    }
}

}  // namespace TorvelGame
