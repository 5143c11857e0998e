#pragma once

#include "platform/Math.h"

namespace artgen {

// The four suit signs as shapes in the unit square (y down), drawn by the generator instead of taken
// from a font so that every size has the same proportions: 1 spades, 2 hearts, 3 clubs, 4 diamonds.
class SuitShape {
public:
    static bool Contains(int suit, platform::Vec2 unit);
};

}  // namespace artgen
