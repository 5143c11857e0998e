#pragma once

#include <memory>
#include <string>

#include "tools/artgen/AtlasWriter.h"
#include "tools/artgen/Painter.h"

namespace platform {
class Fonts;
}

namespace artgen {

// The card atlas "Texture/Card", painted at `density` pixels per reference pixel. A card puts its
// face together from white signs that it tints with the suit's ink. Sprites and their designed sizes:
//   card_num_s1_{1..13}           24 x 26  rank signs A, 2 .. 10, J, Q, K
//   card_color_s1_{1..4}_small    18 x 18  suit signs: 1 spades, 2 hearts, 3 clubs, 4 diamonds
//   card_color_s1_{1..4}_big      46 x 46
//   card_color_s2_{1..4}_{11..13} 66 x 88  court pictures of face style 2, in full colour
//   card_front, card_back_{1..4}  90 x 130 the blank face and four backs
//   card_slot                     90 x 130 an empty pile
//   card_mask                     90 x 130 translucent dark card shape, the dimming overlay
//   card_shadow                  100 x 140 soft shadow, the card centred in it
// Finished cards (thumbnails, previews) put the signs where the game's card template does (CardFaceLayout).
class CardArt {
public:
    static constexpr float kCardWidth = 90, kCardHeight = 130;
    static constexpr int kBackCount = 4;

    CardArt(platform::Fonts& fonts, float density) : fonts_(fonts), density_(density) {}
    void AddTo(AtlasWriter& atlas);
    // A whole card put together as the game shows it, for thumbnails and previews.
    std::unique_ptr<Painter> FaceCard(int suit, int rank, int style);
    // Back 1 to kBackCount.
    std::unique_ptr<Painter> Back(int number);
    std::unique_ptr<Painter> Shadow();

private:
    std::unique_ptr<Painter> Canvas(float width, float height);
    std::unique_ptr<Painter> RankSign(int rank);
    std::unique_ptr<Painter> Face();
    std::unique_ptr<Painter> Slot();
    std::unique_ptr<Painter> Mask();
    std::unique_ptr<Painter> Court(int suit, int rank);
    std::unique_ptr<Painter> SuitSign(int suit, float size);

    platform::Fonts& fonts_;
    float density_;
};

}  // namespace artgen
