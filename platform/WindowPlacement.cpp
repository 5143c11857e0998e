/*
 * Fits window frames into a desktop area by plain arithmetic, without touching a window. Sides are
 * settled before positions, because where a frame may start depends on its final size, and a
 * turned frame gets its last correction from the same routine that keeps any frame inside.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Where a side of `length` starting at `start` lies inside [from, from + room]: moved in, or at `from` when it
// is longer than the room.
int KeptBetween(int start, int length, int from, int room) { return std::max(from, std::min(start, from + room - length)); }

}  // namespace

WindowFrame KeptInside(WindowFrame frame, WindowFrame area, int minSide) {
    // The upper bound is raised to `minSide` because std::clamp needs its bounds in order; an area
    // narrower than that gives a side of `minSide`.
    frame.width = std::clamp(frame.width, minSide, std::max(area.width, minSide));
    frame.height = std::clamp(frame.height, minSide, std::max(area.height, minSide));
    frame.x = KeptBetween(frame.x, frame.width, area.x, area.width);
    frame.y = KeptBetween(frame.y, frame.height, area.y, area.height);
    return frame;
}

WindowFrame TurnedFrame(WindowFrame frame, bool landscape, WindowFrame area, int minSide) {
    const double longSide = std::max(frame.width, frame.height);
    double width = landscape ? longSide : longSide * 9 / 16;
    double height = landscape ? longSide * 9 / 16 : longSide;
    if (area.width > 0 && area.height > 0) {
        const double fit = std::min({1.0, area.width / width, area.height / height});
        width *= fit;
        height *= fit;
    }
    // With a landscape long side of 1600, an 800 by 800 area and `minSide` 500, fitting gives 800
    // by 450, growing gives 889 by 500, and KeptInside then cuts the width to 800.
    const double grow = std::max(1.0, minSide / std::min(width, height));
    width *= grow;
    height *= grow;
    const double centreX = frame.x + frame.width / 2.0, centreY = frame.y + frame.height / 2.0;
    const WindowFrame turned{static_cast<int>(std::lround(centreX - width / 2)),
                             static_cast<int>(std::lround(centreY - height / 2)), static_cast<int>(std::lround(width)),
                             static_cast<int>(std::lround(height))};
    return KeptInside(turned, area, minSide);
}

}  // namespace platform
