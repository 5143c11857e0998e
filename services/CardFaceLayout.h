#pragma once

#include "platform/Math.h"

namespace TorvelGame {

// Where the signs of a card face sit, as centres from the card's centre in design pixels (90 x 130), y up.
// The rank and the small suit share the top band, which stays visible in a tightly fanned column; the
// court picture stands below that band, so it never covers either. The card template and the art
// generator's finished cards both place the signs here.
struct CardFaceLayout {
    static constexpr platform::Vec2 RANK{-28, 47};
    static constexpr platform::Vec2 SMALL_SUIT{30, 48};
    static constexpr platform::Vec2 BIG_SUIT{0, -14};
    static constexpr platform::Vec2 COURT{0, -17};
};

}  // namespace TorvelGame
