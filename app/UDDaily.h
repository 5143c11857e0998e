#pragma once

#include <chrono>

namespace TorvelGame {

// What the daily calendar is to celebrate when it opens after a daily win.
struct UDDaily {
    bool showMedalAnim = false;
    int showMedalIndex = -1;  // 0, 1, 2: the medals of 10, 20 and all days of a month; -1 none
    bool showCrownAnim = false;
    std::chrono::year_month_day date{};
};

}  // namespace TorvelGame
