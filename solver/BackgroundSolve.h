#pragma once

#include <atomic>
#include <memory>
#include <stop_token>

#include "solver/Solver.h"
#include "solver/TableSnapshot.h"
#include "solver/Variant.h"

namespace solver {

// Solves a table on a thread of its own, so that a caller running frames never waits for it: it starts at
// once, is asked whether it is done, and can be cancelled, or dropped, without waiting for the search to
// notice. The table is copied, so the caller may change its own at once.
class BackgroundSolve {
public:
    BackgroundSolve(const Variant& variant, TableSnapshot table, SolveLimits limits);
    // Asks the search to stop and returns at once; the thread ends by itself a moment later.
    ~BackgroundSolve();
    BackgroundSolve(const BackgroundSolve&) = delete;
    BackgroundSolve& operator=(const BackgroundSolve&) = delete;

    bool IsDone() const;
    // The outcome once done, otherwise null. A cancelled solve ends with what it had: a win found before the
    // stop (perhaps not yet shortened), or none.
    const SolveResult* Result() const;
    void Cancel();

private:
    struct Shared {
        std::stop_source stop;
        std::atomic<bool> done{false};
        SolveResult result;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace solver
