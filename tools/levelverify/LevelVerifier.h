#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "play/GameLogic.h"
#include "play/GameRecord.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "player/LevelOriginal.h"
#include "table/Game.h"
#include "table/MovingCards.h"

namespace TorvelGame {

// Replays recorded solutions on a table of the game itself, in the current (headless) runtime: the deal,
// stock deals and run removals run frame by frame at full speed, every step must be one the rules allow,
// and a solution counts when the game's own win test holds after its last step.
class LevelVerifier {
public:
    struct Outcome {
        bool won = false;
        std::string problem;  // why the replay stopped or did not win; empty for a win
    };
    struct Report {
        int replayed = 0;
        int won = 0;
        std::vector<std::string> failures;  // one line per entry that did not win
    };

    explicit LevelVerifier(int difficulty);
    ~LevelVerifier();
    LevelVerifier(const LevelVerifier&) = delete;
    LevelVerifier& operator=(const LevelVerifier&) = delete;

    // Positions of `sampleSize` entries spread evenly over a list of `count` (all of them when 0 or more than
    // there are), in ascending order.
    static std::vector<size_t> SamplePositions(size_t count, int sampleSize);

    Outcome Replay(const LevelOriginal& entry);
    Report ReplayAll(const std::vector<LevelOriginal>& entries, int sampleSize = 0);
    // Replays the entries at these positions, reporting failures in the order given.
    Report ReplayAt(const std::vector<LevelOriginal>& entries, const std::vector<size_t>& positions);

private:
    // Why the step cannot be played; empty when it was played.
    std::string Play(const MoveRecord& record);
    // Lets the rules remove completed runs until the table is quiet; false when it never settles.
    bool Settle();
    bool RunUntilIdle();

    int difficulty_;
    std::unique_ptr<Game> game_;
    platform::GameObject* table_ = nullptr;
    std::unique_ptr<MovingCards> movingCards_;
    RecordList recordList_;
    GameScore gameScore_;
    GameRecord gameRecord_{recordList_, gameScore_};
    GameLogic gameLogic_;
};

}  // namespace TorvelGame
