/*
 * Gives each game state its name as text.
 */
#include "player/GameState.h"

namespace TorvelGame {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::UnStart:
            return "UnStart";
        case GameState::Started:
            return "Started";
        case GameState::Playing:
            return "Playing";
        case GameState::Complete:
            return "Complete";
    }
    // Reached only by a number cast to the enum that matches no case.
    return "UnStart";
}

}  // namespace TorvelGame
