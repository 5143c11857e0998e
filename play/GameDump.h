#pragma once

#include <nlohmann/json_fwd.hpp>

namespace TorvelGame {

// The "game" member of the driver's state dump: the current table, pile by pile and card by card, with
// screen rectangles, so scripts and end-to-end tests can read what a player would see.
class GameDump {
public:
    static void Register();
    // Null while there is no table.
    static nlohmann::json Build();
};

}  // namespace TorvelGame
