#pragma once

#include <optional>

#include "player/Level.h"
#include "services/GameSelected.h"
#include "services/MyOrientation.h"

namespace TorvelGame {

class GameController;

// What a won game sets going: the table's clock stopped, the result counted in the scores and the statistics,
// the analytics told, and the game-complete screen shown with the result.
class WinSequence {
public:
    explicit WinSequence(GameController* gameController) : gameController(gameController) {}

    // The game on the table is won in `mode`, laid out in `orientation`; `level` is the catalogue deal last
    // dealt, if any.
    void Run(GameSelected mode, MyOrientation orientation, const std::optional<Level>& level) const;

private:
    GameController* gameController;
};

}  // namespace TorvelGame
