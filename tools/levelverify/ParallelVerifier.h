#pragma once

#include <vector>

#include "player/LevelOriginal.h"
#include "tools/levelverify/LevelVerifier.h"

namespace TorvelGame {

// Replays a level file's solutions in worker processes over consecutive slices of the sample, and merges
// their reports in file order. Processes, not threads: the rules keep their table in process-wide state
// (the registry, the card size, the current runtime), so one process can hold only one table.
class ParallelVerifier {
public:
    explicit ParallelVerifier(int workers);

    // Throws std::runtime_error when a worker cannot be started or ends without a report.
    LevelVerifier::Report ReplayAll(int difficulty, const std::vector<LevelOriginal>& entries,
                                    int sampleSize = 0) const;

private:
    int workers_;
};

}  // namespace TorvelGame
