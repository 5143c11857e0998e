#pragma once

#include "platform/SceneSingleton.h"

namespace TorvelGame {

// The game's single-instance base for scene services (analytics reporters, notifications, stores).
template <class T>
using Singleton = platform::SceneSingleton<T>;

}  // namespace TorvelGame
