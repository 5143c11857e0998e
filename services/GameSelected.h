#pragma once

namespace TorvelGame {

// Game modes: Medium, Expert and Master are Spider with one, two and four suits; Simple and Nomal are
// Zandor with one and two suits.
enum class GameSelected { Undefined = 0, Simple = 1, Medium = 2, Expert = 3, Master = 4, Nomal = 5 };

}  // namespace TorvelGame
