#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "player/MoveRecord.h"

namespace platform {
class GameObject;
}

namespace TorvelGame {

class Game;

// Plays a solution's steps on the table as the player would make them: a run picked up by its lowest card
// and sent to its column, or a tap on the stock, each counted as the player's move, its cards flown, scored,
// recorded for undo and announced, so that runs leave and the win is found as in play. One step waits for the
// table to come to rest after the one before. The player is kept off the table while it plays. A step that
// does not fit the table as it stands (stored solutions can be edited) ends the play there, with the table as
// the steps before it left it.
class SolutionPlayer {
public:
    enum class Outcome { Played, Failed, Stopped };

    struct Pace {
        double beforeFirstStep = 0;  // seconds once the table has come to rest, before the first step
        double afterStep = 0;        // seconds after each step's cards have landed
    };

    // Each step as it is played, counted from 0.
    std::function<void(int step, const MoveRecord& record)> onStep;
    // The end of the play; `problem` says why a step could not be played (empty otherwise).
    std::function<void(Outcome outcome, const std::string& problem)> onEnd;

    ~SolutionPlayer();

    // Ignored while another play runs on the table. The first step waits for the table to come to rest (a deal
    // under way, cards in flight). The play belongs to `owner` and ends with it.
    bool Start(std::vector<MoveRecord> steps, Pace pace, platform::GameObject* owner);
    // Ends the play after the step under way; the table stays as the steps played so far left it.
    void Stop();
    bool IsRunning() const { return running_; }

    // Paused, the play stands still between two steps; the waits run `speed` times as fast.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    void SetSpeed(double speed) { speed_ = speed; }
    double Speed() const { return speed_; }

    // Why the step cannot be played on the table as it stands; empty when it has been played. The cards fly
    // when `anim` is on, else they land at once.
    static std::string PlayStep(const MoveRecord& step, bool anim);
    // No sequence, flight or held group on the table: the next step may go.
    static bool TableAtRest();
    // At rest, and no play of the table's own or of a solution runs: a new play may start.
    static bool TableFree();

private:
    platform::Routine Run();
    // Game time scaled by the speed, standing still while paused; false when the play was stopped meanwhile.
    platform::Routine Wait(double seconds);
    // Until the table has come to rest and the play is not paused; false when it was stopped or the table went.
    bool Resumable() const;
    void End(Outcome outcome, const std::string& problem);

    std::vector<MoveRecord> steps_;
    Pace pace_;
    Game* game_ = nullptr;
    platform::RoutineId routine_{};
    bool running_ = false;
    bool stopRequested_ = false;
    bool paused_ = false;
    double speed_ = 1;
    int played_ = 0;
};

}  // namespace TorvelGame
