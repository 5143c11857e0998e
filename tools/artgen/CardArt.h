#pragma once

#include <memory>
#include <string>

#include "tools/artgen/AtlasWriter.h"
#include "tools/artgen/Painter.h"

namespace platform {
class Fonts;
}

namespace artgen {

// The placeholder card atlas "Texture/Card": faces are put together by the card from white signs tinted with
// the suit's ink (rank, small and big suit signs), court pictures for face style 2, the face, backs, the
// empty-pile slot, a shadow and a mask for the dimming overlay. Painted at `density` pixels per
// reference pixel.
class CardArt {
public:
    CardArt(platform::Fonts& fonts, float density) : fonts_(fonts), density_(density) {}
    void AddTo(AtlasWriter& atlas);

private:
    std::unique_ptr<Painter> Canvas(float width, float height);
    std::unique_ptr<Painter> Sign(const std::string& utf8, float width, float height);
    std::unique_ptr<Painter> Face();
    std::unique_ptr<Painter> Back(Color fill, Color pattern);
    std::unique_ptr<Painter> Slot();
    std::unique_ptr<Painter> Shadow();
    std::unique_ptr<Painter> Mask();
    std::unique_ptr<Painter> Court(int suit, int rank);

    platform::Fonts& fonts_;
    float density_;
};

}  // namespace artgen
