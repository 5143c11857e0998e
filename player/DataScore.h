#pragma once

#include <string>

#include "player/OrderedJson.h"

namespace TorvelGame {

// One won game of a day.
struct DataScore {
    int score = 0;
    int step = 0;
    int time = 0;     // seconds
    std::string day;  // "yyyy-M-d"
    int difficulty = 0;

    friend bool operator==(const DataScore&, const DataScore&) = default;
};

TORVEL_ORDERED_JSON(DataScore, score, step, time, day, difficulty)

}  // namespace TorvelGame
