#pragma once

#include <string>

#include "player/OrderedJson.h"

namespace TorvelGame {

// One theme of the catalogue: table background, card back and card-face style, and how it is unlocked.
struct DataTheme {
    static constexpr int STATE_UNLOCKED = 0;
    static constexpr int STATE_VIDEO_LOCK = 1;
    static constexpr int STATE_WIN_LOCK = 2;

    int id = 0;
    std::string thumbnail;
    std::string gameBg;
    std::string cardBg;
    int cardStyle = 0;
    int state = STATE_UNLOCKED;
    int win = 0;  // wins over all difficulties that lift a STATE_WIN_LOCK
    bool inUse = false;
    int sort = 0;
};

TORVEL_ORDERED_JSON(DataTheme, id, thumbnail, gameBg, cardBg, cardStyle, state, win, inUse, sort)

}  // namespace TorvelGame
