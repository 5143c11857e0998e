/*
 * Formats a record's win rate as a percentage text.
 */
#include "player/SuitStatistics.h"

#include <cstdio>

namespace TorvelGame {

std::string SuitStatistics::WinRateText() const {
    if (gamePlayed == 0) return "0%";
    char text[32];
    // 100.0 makes the division fractional: 1 win in 3 games gives "33.3%".
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * gameWin / gamePlayed);
    return text;
}

}  // namespace TorvelGame
