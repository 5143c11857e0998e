#pragma once

#include "platform/GameObject.h"

namespace TorvelGame {

// A tiled picture whose rectangle follows the screen's shape, so that the tiles keep their proportions on
// screens narrower or wider than 9:16.
class FullScreenTextureTile : public platform::Component {
public:
    static constexpr float DESIGN_WIDTH_RATIO = 0.5625f;
    static constexpr float DESIGN_HEIGHT_RATIO = 16.0f / 9.0f;

    bool matchHeight = true;
    bool matchSafeArea = true;

protected:
    // At the first update, so that the scene code that creates it can set the two flags first.
    void Start() override;
};

}  // namespace TorvelGame
