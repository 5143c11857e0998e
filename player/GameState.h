#pragma once

namespace TorvelGame {

// The game on the table: none, dealt with no move counted yet, being played, won.
enum class GameState { UnStart = 0, Started = 1, Playing = 2, Complete = 3 };

const char* GameStateName(GameState state);

}  // namespace TorvelGame
