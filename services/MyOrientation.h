#pragma once

namespace TorvelGame {

// The orientation the player chose; Auto is accepted everywhere but changes nothing.
enum class MyOrientation { Portrait = 0, Landscape = 1, Auto = 2 };

}  // namespace TorvelGame
