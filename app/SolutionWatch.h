#pragma once

#include <optional>
#include <vector>

#include "play/SolutionPlayer.h"
#include "player/MoveRecord.h"

namespace platform {
class GameObject;
}

namespace TorvelGame {

// Shows the player how the catalogue or daily deal on the table is solved: the deal dealt again from its start,
// then its recorded solution played through the ordinary moves at a pace the player can follow, with pause,
// faster and stop. A watched game counts for nothing and is not kept as the game under way.
class SolutionWatch {
public:
    // The speeds "faster" goes through, round again after the last.
    static constexpr double SPEEDS[] = {1, 2, 4};

    explicit SolutionWatch(platform::GameObject* table);

    // The deal on the table is the catalogue's deal of its code and the catalogue records its solution.
    static bool CanWatch();
    // From the start-game box: asks first when a game is under way; ignored while the table is busy, a dialog is
    // open or a solution already plays.
    void Request();
    bool IsWatching() const { return player.IsRunning(); }
    bool IsPaused() const { return player.IsPaused(); }
    double Speed() const { return player.Speed(); }
    void TogglePause() { player.SetPaused(!player.IsPaused()); }
    void Faster();
    void Stop() { player.Stop(); }
    // The watched game has been won.
    void OnWatchedWin();

private:
    // The recorded solution of the deal on the table; none when there is none or a step is not a step.
    static std::optional<std::vector<MoveRecord>> RecordedSolution();
    void Start();

    platform::GameObject* table;
    SolutionPlayer player;
};

}  // namespace TorvelGame
