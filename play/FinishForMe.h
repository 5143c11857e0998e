#pragma once

#include <memory>

#include "platform/Routine.h"
#include "play/SolutionPlayer.h"
#include "solver/Solver.h"

namespace platform {
class GameObject;
}

namespace solver {
class BackgroundSolve;
struct TableSnapshot;
}  // namespace solver

namespace TorvelGame {

// Finishes a game for the player once every card lies face up and the stock is empty: the solver looks for the
// remaining moves on a thread of its own, without holding up a frame, and they are played as the player's own
// moves, counted and scored as theirs. When the solver finds no finish within its budget nothing changes.
class FinishForMe {
public:
    enum class State {
        Unavailable,   // a card is face down, the stock holds cards, or no game is in play
        Ready,         // the player may ask
        Solving,       // the solver is looking; the player is kept off the table meanwhile
        Playing,       // the moves are being played
        CannotFinish,  // the solver found no finish for the table as it stands
    };

    // Within a second or two of an all-face-up table, and a finish found in a few tables is kept without the
    // long search for a shorter one.
    static constexpr solver::SolveLimits LIMITS{2.0, 0, 200000};

    // What the solver may spend on one request.
    solver::SolveLimits limits = LIMITS;

    explicit FinishForMe(platform::GameObject* table);
    ~FinishForMe();

    State GetState() const;
    // Ignored unless the state is Ready and the table is at rest.
    void Request();

    // The table as the game holds it, for the solver.
    static solver::TableSnapshot Snapshot();
    // Every card of the columns face up, the stock empty, a game in play and not won.
    static bool PositionAllows();

private:
    platform::Routine AwaitSolve();

    platform::GameObject* table;
    std::unique_ptr<solver::BackgroundSolve> solve;
    SolutionPlayer player;
    // The move count at which the solver gave up: the same table until the player moves again.
    int givenUpAtStep = -1;
};

}  // namespace TorvelGame
