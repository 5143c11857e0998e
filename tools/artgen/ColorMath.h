#pragma once

#include <algorithm>

#include "platform/Math.h"

namespace artgen {

// A colour written as "#RRGGBB" in the generator's own palette, so a typo is a programming error.
inline platform::Color Hex(const char* text) { return *platform::Color::FromHex(text); }

inline platform::Color Mix(platform::Color a, platform::Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Lighter (amount > 0) or darker (amount < 0) by a factor 1 + amount; alpha unchanged.
inline platform::Color Brighten(platform::Color c, float amount) {
    float f = 1 + amount;
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}

// 0 below edge0, 1 above edge1, smooth between.
inline float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace artgen
