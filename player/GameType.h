#pragma once

namespace TorvelGame {

// An ordinary game or the daily challenge of a calendar day.
enum class GameType { Normal = 0, Daily = 1 };

const char* GameTypeName(GameType type);

}  // namespace TorvelGame
