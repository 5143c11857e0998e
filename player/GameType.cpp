/*
 * Names a game type; any value but Daily reads as "Normal".
 */
#include "player/GameType.h"

namespace TorvelGame {

const char* GameTypeName(GameType type) { return type == GameType::Daily ? "Daily" : "Normal"; }

}  // namespace TorvelGame
