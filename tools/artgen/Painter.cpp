/*
 * Paints antialiased shapes, pictures and text into an array of float colours whose alpha is not
 * multiplied in. Most shape methods pass Fill a bounding box and an inside test; Fill turns the
 * test into coverage, and Blend lays the colour over what is there. The soft rectangle, Draw and
 * DrawText compute their own coverage and call Blend directly, while Shade overwrites pixels.
 * Coordinates are in pixels with y downwards and pixel centres at one half. ToSurface is the step
 * to 8-bit colour for SDL and PNG output.
 */
#include "tools/artgen/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <tuple>

#include "platform/Fonts.h"
#include "platform/Strings.h"
#include "tools/artgen/PngFile.h"

namespace artgen {

namespace {
// Samples per pixel side, so coverage comes in sixteenths.
constexpr int kSamples = 4;

// Distance from p to a rounded rectangle's edge, negative inside.
float RoundedRectDistance(Vec2 p, const Rect& r, float radius) {
    Vec2 centre = r.Center();
    // abs folds the four corners into one, and qx and qy are measured from the centre of its arc.
    // For the middle of a 90 x 130 rectangle with radius 7 they are -38 and -58, so the result is
    // -38 - 7 = -45, the distance to the nearest side.
    float qx = std::abs(p.x - centre.x) - (r.w / 2 - radius);
    float qy = std::abs(p.y - centre.y) - (r.h / 2 - radius);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}
}  // namespace

Painter::Painter(int width, int height, platform::Fonts& fonts)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color::Clear()), fonts_(fonts) {}

void Painter::Blend(int x, int y, Color color, float coverage) {
    // Ignoring pixels off the canvas lets callers draw shapes that hang over the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Color& dst = pixels_[static_cast<size_t>(y) * width_ + x];
    float a = color.a * coverage;
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    // Colours are weighted by alpha and divided by the resulting alpha. White at half coverage
    // over opaque black gives 0.5 grey, but over a clear pixel it stays white with alpha 0.5, so
    // edges pick up no dark fringe.
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA};
}

void Painter::Fill(const Rect& bounds, const Shape& inside, Color color) {
    Fill(bounds, inside, [color](Vec2) { return color; });
}

// Replaces every pixel, alpha included, so anything painted before is lost.
void Painter::Shade(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = paint({x + 0.5f, y + 0.5f});
}

void Painter::Fill(const Rect& bounds, const Shape& inside, const Paint& paint) {
    // Bounds are widened to whole pixels and clipped to the canvas. Samples may therefore lie
    // slightly outside the bounds, and the shape has to answer false there by itself.
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.x))), y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.xMax()))),
        y1 = std::min(height_, static_cast<int>(std::ceil(bounds.yMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The grid's four corner samples decide most pixels; only edges are sampled fully. Shapes are
            // never thinner than the corners' spacing, so none slips between them.
            auto at = [&](int sx, int sy) { return inside({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples}); };
            // Four hits count as 16 and none as 0 without further tests; one to three lead to the
            // full grid. An upright edge through the pixel's middle catches two of four columns, 8
            // of 16, for a coverage of 0.5.
            int corners = at(0, 0) + at(kSamples - 1, 0) + at(0, kSamples - 1) + at(kSamples - 1, kSamples - 1);
            int hits = corners == 4 ? kSamples * kSamples : 0;
            if (corners % 4 != 0)
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) hits += at(sx, sy);
            // The paint is asked once, at the pixel's centre; only the shape is sampled more
            // finely.
            if (hits) Blend(x, y, paint({x + 0.5f, y + 0.5f}), static_cast<float>(hits) / (kSamples * kSamples));
        }
}

bool Painter::InRoundedRect(Vec2 p, const Rect& r, float radius) { return RoundedRectDistance(p, r, radius) <= 0; }

void Painter::FillRoundedRect(const Rect& r, float radius, Color color) {
    Fill(r, [&](Vec2 p) { return InRoundedRect(p, r, radius); }, color);
}

void Painter::StrokeRoundedRect(const Rect& r, float radius, float thickness, Color color) {
    Fill(r, [&](Vec2 p) {
        float d = RoundedRectDistance(p, r, radius);
        // The band reaches from the edge inwards, so r remains the outer size.
        return d <= 0 && d > -thickness;
    }, color);
}

void Painter::FillSoftRoundedRect(const Rect& r, float radius, float blur, Color color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = RoundedRectDistance({x + 0.5f, y + 0.5f}, r, radius);
            // Inside the rectangle d is negative and t clamps to 1. Outside, half of blur away
            // gives 0.5, and the smoothing below keeps that at 0.5 while flattening both ends.
            float t = std::clamp(1 - d / blur, 0.f, 1.f);
            Blend(x, y, color, t * t * (3 - 2 * t));
        }
}

void Painter::FillCircle(Vec2 centre, float radius, Color color) {
    Rect bounds{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
    Fill(bounds, [&](Vec2 p) { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; }, color);
}

void Painter::StrokeCircle(Vec2 centre, float radius, float thickness, Color color) {
    Rect bounds{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
    Fill(bounds, [&](Vec2 p) {
        float d = std::hypot(p.x - centre.x, p.y - centre.y);
        return d <= radius && d > radius - thickness;
    }, color);
}

// Counts the edges crossed by a ray going right from p; an odd number means inside. Comparing with
// > on both ends makes a shared corner count consistently and skips level edges, which also keeps
// the division from being by zero.
bool Painter::InPolygon(Vec2 p, const std::vector<Vec2>& points) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

void Painter::FillPolygon(const std::vector<Vec2>& points, Color color) {
    // Also protects the read of points[0] from an empty list.
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Fill({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, [&](Vec2 p) { return InPolygon(p, points); }, color);
}

bool Painter::InCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    float dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    // Finds the nearest point on the segment, with t clamped to its ends, which rounds them off.
    // If a equals b, t is 0 and the shape is a circle.
    float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.f, 1.f) : 0.f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= radius;
}

void Painter::FillCapsule(Vec2 a, Vec2 b, float radius, Color color) {
    Rect bounds{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::abs(b.x - a.x) + 2 * radius,
                std::abs(b.y - a.y) + 2 * radius};
    Fill(bounds, [&](Vec2 p) { return InCapsule(p, a, b, radius); }, color);
}

// Places the picture's top left corner at the given point and multiplies its colours by the tint,
// so opaque white leaves them unchanged.
void Painter::Draw(const Painter& picture, Vec2 at, float scale, Color tint) {
    int x0 = std::max(0, static_cast<int>(std::floor(at.x))), y0 = std::max(0, static_cast<int>(std::floor(at.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(at.x + picture.width() * scale)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(at.y + picture.height() * scale)));
    auto sample = [&](int x, int y) {
        // Neighbours beyond the border count as clear, so a picture at a fractional position fades
        // out at its sides.
        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return Color::Clear();
        return picture.PixelAt(x, y);
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Premultiplied bilinear sampling, so that transparent neighbours do not darken the edges.
            float sx = (x + 0.5f - at.x) / scale - 0.5f, sy = (y + 0.5f - at.y) / scale - 0.5f;
            // At scale 1 and a whole-number position both fractions are 0 and pixels are taken
            // over exactly. Four source pixels are read whatever the scale, whereas Shrunk
            // averages everything a target pixel covers.
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix, fy = sy - iy;
            float r = 0, g = 0, b = 0, a = 0;
            for (auto [dx, dy, weight] : {std::tuple{0, 0, (1 - fx) * (1 - fy)}, std::tuple{1, 0, fx * (1 - fy)},
                                          std::tuple{0, 1, (1 - fx) * fy}, std::tuple{1, 1, fx * fy}}) {
                Color c = sample(ix + dx, iy + dy);
                r += c.r * c.a * weight, g += c.g * c.a * weight, b += c.b * c.a * weight, a += c.a * weight;
            }
            if (a <= 0) continue;
            // Dividing by a undoes the premultiplying. The sampled alpha goes in as coverage and
            // the tint's alpha as the colour's, and Blend multiplies the two.
            Blend(x, y, {r / a * tint.r, g / a * tint.g, b / a * tint.b, tint.a}, a);
        }
}

void Painter::DrawText(const std::string& utf8, const Rect& box, Color color, bool bold, Fit fit) {
    auto runs = fonts_.SplitRuns(utf8, bold);
    // Draws nothing unless the whole text is one run with a face, since a single font renders it
    // below.
    if (runs.size() != 1 || !runs[0].face) return;
    // Render large once to find the ink's extent, then again at the size that fills the box.
    auto render = [&](int size) { return TTF_RenderUTF8_Blended(fonts_.Open(*runs[0].face, size, bold), utf8.c_str(),
                                                                SDL_Color{255, 255, 255, 255}); };
    auto inkOf = [](SDL_Surface* s) {
        // Starts inside out, and w and h hold the largest x and y until the return. If nothing is
        // found, the width comes out as -s->w, which the check after the probe catches.
        SDL_Rect ink{s->w, s->h, -1, -1};
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32 pixel = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
                // Alpha is the top byte; values up to 8 of 255 are treated as empty so that a
                // faint fringe does not enlarge the box.
                if ((pixel >> 24) > 8) {
                    ink.x = std::min(ink.x, x), ink.y = std::min(ink.y, y);
                    ink.w = std::max(ink.w, x), ink.h = std::max(ink.h, y);
                }
            }
        SDL_UnlockSurface(s);
        return SDL_Rect{ink.x, ink.y, ink.w - ink.x + 1, ink.h - ink.y + 1};
    };
    const int probeSize = 200;
    SDL_Surface* probe = render(probeSize);
    if (!probe) return;
    SDL_Rect ink = inkOf(probe);
    SDL_FreeSurface(probe);
    if (ink.w <= 0 || ink.h <= 0) return;
    // Height ignores the width here and leaves it to the narrowing below. Ink of 100 x 150 in a
    // box 44 x 48 gives 0.32, so size 64.
    float scale = fit == Fit::Height ? box.h / ink.h : std::min(box.w / ink.w, box.h / ink.h);
    SDL_Surface* glyphs = render(std::max(1, static_cast<int>(probeSize * scale)));
    if (!glyphs) return;
    // Measured again because glyphs at another size are not an exact scaling of the probe.
    ink = inkOf(glyphs);
    // Squeezes text that is too wide but never stretches it: ink 32 wide in a box of 16 gives 0.5.
    float narrowing = std::min(1.f, box.w / ink.w);
    float width = ink.w * narrowing;
    float left = box.x + (box.w - width) / 2, top = box.y + (box.h - ink.h) / 2;
    int dx = static_cast<int>(std::lround(left)), dy = static_cast<int>(std::lround(top));
    SDL_LockSurface(glyphs);
    // Only x is checked, as interpolation may step one column past the side; y stays within the
    // ink's rows.
    auto alphaAt = [&](int x, int y) {
        if (x < 0 || x >= glyphs->w) return 0.f;
        return (static_cast<const Uint32*>(glyphs->pixels)[y * (glyphs->pitch / 4) + x] >> 24) / 255.f;
    };
    for (int y = ink.y; y < ink.y + ink.h; ++y)
        for (int x = 0; x < static_cast<int>(std::ceil(width)); ++x) {
            // Sample the glyph row at the narrowed position, between its two nearest columns.
            float source = ink.x + (x + 0.5f) / narrowing - 0.5f;
            // With a narrowing of 0.5, target column 0 reads at ink.x + 0.5, the average of the
            // first two columns, and column 1 at ink.x + 2.5.
            int column = static_cast<int>(std::floor(source));
            float t = source - column;
            float coverage = alphaAt(column, y) * (1 - t) + alphaAt(column + 1, y) * t;
            Blend(x + dx, y - ink.y + dy, color, coverage);
        }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
}

// The caller owns the surface and has to free it with SDL_FreeSurface.
SDL_Surface* Painter::ToSurface() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_LockSurface(surface);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels_[static_cast<size_t>(y) * width_ + x];
            // pitch is in bytes and may exceed the width, so rows are stepped by pitch / 4 pixels.
            static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    SDL_UnlockSurface(surface);
    return surface;
}

std::unique_ptr<Painter> Painter::Shrunk(int width, int height) const {
    auto small = std::make_unique<Painter>(width, height, fonts_);
    // From 100 to 40 pixels the step is 2.5: target pixel 1 spans 2.5 to 5 and takes half of
    // source pixel 2 and all of 3 and 4.
    const float stepX = static_cast<float>(width_) / width, stepY = static_cast<float>(height_) / height;
    // How much of source pixel i the span [from, to) covers.
    auto overlap = [](int i, float from, float to) { return std::min(i + 1.f, to) - std::max(static_cast<float>(i), from); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float left = x * stepX, right = left + stepX, top = y * stepY, bottom = top + stepY;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            // The limit matters at the last row and column, where rounding could carry the span
            // just past the source.
            for (int j = static_cast<int>(top); j < std::min(height_, static_cast<int>(std::ceil(bottom))); ++j)
                for (int i = static_cast<int>(left); i < std::min(width_, static_cast<int>(std::ceil(right))); ++i) {
                    float weight = overlap(j, top, bottom) * overlap(i, left, right);
                    Color c = PixelAt(i, j);
                    // Premultiplied, so that transparent pixels do not darken the edges.
                    r += c.r * c.a * weight, g += c.g * c.a * weight, b += c.b * c.a * weight, a += c.a * weight;
                    area += weight;
                }
            // Colour is divided by the summed alpha but alpha by the area, so half-covered clear
            // pixels thin the result without changing its hue.
            small->pixels_[static_cast<size_t>(y) * width + x] =
                a > 0 ? Color{r / a, g / a, b / a, a / area} : Color::Clear();
        }
    return small;
}

bool Painter::SavePng(const std::string& file) const {
    SDL_Surface* surface = ToSurface();
    bool saved = WritePng(surface, file);
    // Freed whether or not the write succeeded.
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace artgen
