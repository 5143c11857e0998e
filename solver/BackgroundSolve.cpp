/*
 * Runs one solve on a detached thread and hands the outcome back through state both sides own; the
 * result is written before the done flag and read only after it.
 */
#include "solver/BackgroundSolve.h"

#include <system_error>
#include <thread>

namespace solver {

BackgroundSolve::BackgroundSolve(const Variant& variant, TableSnapshot table, SolveLimits limits)
    : shared_(std::make_shared<Shared>()) {
    try {
        // The thread holds the shared state, so it may outlive this handle.
        std::thread([shared = shared_, variant, table = std::move(table), limits] {
            shared->result = Solver(limits).Solve(variant, table, shared->stop.get_token());
            // Release pairs with the acquire in IsDone, so a reader that sees true also sees the
            // whole result.
            shared->done.store(true, std::memory_order_release);
        }).detach();
    } catch (const std::system_error& error) {
        // No worker will run, so done is set here too, or a polling caller would wait forever.
        shared_->result.problem = std::string("no thread could be started: ") + error.what();
        shared_->done.store(true, std::memory_order_release);
    }
}

BackgroundSolve::~BackgroundSolve() { Cancel(); }

bool BackgroundSolve::IsDone() const { return shared_->done.load(std::memory_order_acquire); }

const SolveResult* BackgroundSolve::Result() const { return IsDone() ? &shared_->result : nullptr; }

void BackgroundSolve::Cancel() { shared_->stop.request_stop(); }

}  // namespace solver
