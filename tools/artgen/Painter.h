#pragma once

#include <functional>
#include <memory>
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
    // The colour a fill gives each pixel, sampled at the pixel's centre (gradients, patterns).
    using Paint = std::function<Color(Vec2)>;
    void Fill(const Rect& bounds, const Shape& inside, Color color);
    void Fill(const Rect& bounds, const Shape& inside, const Paint& paint);
    // Every pixel set from `paint` at its centre, without sampling: for smooth full-picture content.
    void Shade(const Paint& paint);
    void FillRoundedRect(const Rect& r, float radius, Color color);
    // A ring of the given thickness just inside the rounded rectangle.
    void StrokeRoundedRect(const Rect& r, float radius, float thickness, Color color);
    void FillCircle(Vec2 centre, float radius, Color color);
    void StrokeCircle(Vec2 centre, float radius, float thickness, Color color);
    void FillPolygon(const std::vector<Vec2>& points, Color color);
    // A thick line with round ends.
    void FillCapsule(Vec2 a, Vec2 b, float radius, Color color);
    // Another picture scaled by `scale`, its top left at `at`, multiplied by `tint`; sampled bilinearly.
    void Draw(const Painter& picture, Vec2 at, float scale = 1, Color tint = Color::White());
    // How text ink is fitted to its box: as large as fits, or filling the box's height and narrowed when
    // it would be wider than the box (so that "10" stands as tall as "7").
    enum class Fit { Inside, Height };
    // Text scaled to its box by `fit`, centred in it.
    void DrawText(const std::string& utf8, const Rect& box, Color color, bool bold, Fit fit = Fit::Inside);
    // A soft-edged rounded rectangle: full alpha inside, fading to none over `blur` pixels.
    void FillSoftRoundedRect(const Rect& r, float radius, float blur, Color color);

    // The picture reduced to width x height, each pixel the average of the pixels it covers: small copies of
    // a detailed picture stay smooth where bilinear sampling would skip most of it.
    std::unique_ptr<Painter> Shrunk(int width, int height) const;

    // A new ARGB8888 surface owned by the caller.
    SDL_Surface* ToSurface() const;
    // False, with the reason on stderr, when the file cannot be written.
    bool SavePng(const std::string& file) const;
    Color PixelAt(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    static bool InRoundedRect(Vec2 p, const Rect& r, float radius);
    static bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float radius);
    static bool InPolygon(Vec2 p, const std::vector<Vec2>& points);

private:
    void Blend(int x, int y, Color color, float coverage);
    int width_, height_;
    std::vector<Color> pixels_;
    platform::Fonts& fonts_;
};

}  // namespace artgen
