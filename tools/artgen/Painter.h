#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Surface;

namespace platform {
class Fonts;
}

namespace artgen {

using platform::Color;
using platform::Rect;
using platform::Vec2;

// An RGBA picture painted with anti-aliased shapes (each pixel sampled 4x4) and font glyphs, in pixel
// coordinates with the origin at the top left.
class Painter {
public:
    Painter(int width, int height, platform::Fonts& fonts);
    int width() const { return width_; }
    int height() const { return height_; }

    using Shape = std::function<bool(Vec2)>;
    void Fill(const Rect& bounds, const Shape& inside, Color color);
    void FillRoundedRect(const Rect& r, float radius, Color color);
    // A ring of the given thickness just inside the rounded rectangle.
    void StrokeRoundedRect(const Rect& r, float radius, float thickness, Color color);
    void FillCircle(Vec2 centre, float radius, Color color);
    void FillPolygon(const std::vector<Vec2>& points, Color color);
    // How text ink is fitted to its box: as large as fits, or filling the box's height and narrowed when
    // it would be wider than the box (so that "10" stands as tall as "7").
    enum class Fit { Inside, Height };
    // Text scaled to its box by `fit`, centred in it.
    void DrawText(const std::string& utf8, const Rect& box, Color color, bool bold, Fit fit = Fit::Inside);
    // A soft-edged rounded rectangle: full alpha inside, fading to none over `blur` pixels.
    void FillSoftRoundedRect(const Rect& r, float radius, float blur, Color color);

    // A new ARGB8888 surface owned by the caller.
    SDL_Surface* ToSurface() const;

    static bool InRoundedRect(Vec2 p, const Rect& r, float radius);

private:
    void Blend(int x, int y, Color color, float coverage);
    int width_, height_;
    std::vector<Color> pixels_;
    platform::Fonts& fonts_;
};

}  // namespace artgen
