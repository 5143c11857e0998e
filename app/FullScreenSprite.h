#pragma once

#include "platform/GameObject.h"

namespace TorvelGame {

// A background picture drawn for a 9:16 screen (16:9 when it is the landscape version) that must still
// cover a longer screen: it is stretched along the longer axis, never shrunk.
class FullScreenSprite : public platform::Component {
public:
    static constexpr float LANDSCAPE_RATIO = 0.5625f;
    static constexpr float PORTRAIT_RATIO = 16.0f / 9.0f;

    bool isLandscape = false;
    float originalScaleY = 1;
    float originalScaleX = 1;

    void UpdateScreenArea();

protected:
    void Awake() override;
};

}  // namespace TorvelGame
