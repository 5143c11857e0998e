#pragma once

#include "screens/UIAwardBadge.h"

namespace TorvelGame {

// The crown a newly solved daily challenge earns, popping in over a burst of light.
class UIGetCrown : public UIAwardBadge {
public:
    static constexpr const char* SHOW_CLIP = "AM_GetCrown";

    // Hidden until shown.
    static UIGetCrown* Create(platform::GameObject* parent);

    void Show();
};

}  // namespace TorvelGame
