/*
 * Small value types for 2D geometry and colour, with the arithmetic on them, and an integer sum
 * that stops at its type's limits. Affine does the coordinate work: Make builds a transform, the
 * product chains two of them, and Inverse leads back from the result to the source point.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3(Vec2 v) : x(v.x), y(v.y) {}
    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Linear colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    static Color Rgb8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> FromHex(std::string_view text);
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // Edges count as inside, so two rectangles that only touch both contain a point on the shared
    // edge, although Overlaps is false for them.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    // True when the two rectangles share an area greater than zero.
    bool Overlaps(const Rect& o) const {
        // The comparison is strict: spans 0..10 and 10..20 give 10 > 10, which is no overlap.
        return std::min(xMax(), o.xMax()) > std::max(x, o.x) && std::min(yMax(), o.yMax()) > std::max(y, o.y);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 2D affine transform: p' = [a c; b d] p + [tx ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const Affine&, const Affine&) = default;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and distances rather than points.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The product applies o first and then this transform, so the order of the factors matters.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A transform flattened by a zero scale has no inverse; the identity comes back instead of
        // a division by zero.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // Scale 2 with translation 10 takes 2 to 14; the inverse has scale 0.5 and translation -5,
        // which takes 14 back to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine Make(Vec2 translation, float rotationDegrees, Vec2 scale) {
        float r = rotationDegrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then translates: with scale (2, 1) and 90 degrees, (1, 0)
        // becomes about (0, 2) before the translation is added.
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
    // Column lengths carry no sign, so a scale of -2 reads back as 2.
    Vec2 Scale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
    float RotationDegrees() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
};

// A sum that stops at the type's limits instead of overflowing: counters read from storage may stand at them.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can pass the upper limit only when b is positive; for uint8_t, 250 + 10 gives 255.
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace platform
