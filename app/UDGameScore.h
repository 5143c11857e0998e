#pragma once

#include <chrono>
#include <string>

#include "player/GameType.h"

namespace TorvelGame {

// The result of a won game, handed to the game-complete screen.
struct UDGameScore {
    int score = 0;
    int steps = 0;
    std::string time;
    int record = 0;
    int today = 0;
    int difficulty = 0;
    GameType type = GameType::Normal;
    std::chrono::year_month_day date{};
    // The game was the catalogue's daily deal of `date`: only then does its win mark the day.
    bool dailyDeal = false;
};

}  // namespace TorvelGame
