#pragma once

#include <vector>

#include "screens/UIAwardBadge.h"

namespace platform {
class Image;
}

namespace TorvelGame {

// The medal a month's 10th, 20th or last solved daily challenge earns, popping in over a burst of light.
class UIGetMedal : public UIAwardBadge {
public:
    static constexpr const char* SHOW_CLIP = "AM_GetMedal";

    // Hidden until shown.
    static UIGetMedal* Create(platform::GameObject* parent);

    // Shows only the medal at `index` (0: 10 days, 1: 20 days, 2: every day of the month).
    void Show(int index);

    std::vector<platform::Image*> medalList;
};

}  // namespace TorvelGame
