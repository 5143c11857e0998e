#include "tools/artgen/SuitShape.h"

#include <cmath>
#include <vector>

#include "tools/artgen/Painter.h"

namespace artgen {

namespace {

bool InCircle(Vec2 p, Vec2 centre, float radius) { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; }

// Lobes at the top, point at the bottom; mirrored for the spade.
bool InHeart(Vec2 p) {
    return InCircle(p, {0.285f, 0.33f}, 0.255f) || InCircle(p, {0.715f, 0.33f}, 0.255f) ||
           Painter::InPolygon(p, {{0.05f, 0.43f}, {0.5f, 0.2f}, {0.95f, 0.43f}, {0.5f, 0.96f}});
}

// A stem that widens to a foot, shared by spade and club.
bool InStem(Vec2 p) {
    if (p.y < 0.55f || p.y > 0.97f) return false;
    float t = (p.y - 0.55f) / 0.42f;
    float half = 0.035f + 0.17f * t * t;
    return std::abs(p.x - 0.5f) <= half;
}

}  // namespace

bool SuitShape::Contains(int suit, Vec2 p) {
    switch (suit) {
        case 1: return InHeart({p.x, 0.984f - 1.19f * p.y}) || InStem(p);
        case 2: return InHeart(p);
        case 3:
            return InCircle(p, {0.5f, 0.26f}, 0.215f) || InCircle(p, {0.255f, 0.57f}, 0.215f) ||
                   InCircle(p, {0.745f, 0.57f}, 0.215f) || InCircle(p, {0.5f, 0.5f}, 0.13f) || InStem(p);
        case 4: {
            // Slightly hollow sides.
            float dx = std::abs(p.x - 0.5f) / 0.41f, dy = std::abs(p.y - 0.5f) / 0.48f;
            return std::pow(dx, 0.85f) + std::pow(dy, 0.85f) <= 1;
        }
        default: return false;
    }
}

}  // namespace artgen
