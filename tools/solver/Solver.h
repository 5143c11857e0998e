#pragma once

#include <cstdint>
#include <vector>

#include "tools/solver/DealLayout.h"
#include "tools/solver/Move.h"
#include "tools/solver/Position.h"

namespace solver {

struct SolveLimits {
    double seconds = 0;             // 0: no time limit
    std::uint64_t nodes = 4000000;  // positions stored; bounds memory (about 150 bytes each)
};

struct SolveResult {
    bool solved = false;
    std::vector<Move> moves;
    std::uint64_t nodes = 0;  // positions generated
    double seconds = 0;
};

// Search over the compact table, phase by phase between stock deals: tables are ranked by how ordered they
// look, every table reached is remembered so that none is searched twice, and a narrow search that fails is
// retried wider while the budget lasts.
class Solver {
public:
    explicit Solver(SolveLimits limits) : limits_(limits) {}

    SolveResult Solve(const DealLayout& layout) const;

    // The moves worth trying from a position; drops moves that only swap a run between equal places.
    static void CandidateMoves(const DealLayout& layout, const Position& position, std::vector<Move>& moves);
    static int Evaluate(const DealLayout& layout, const Position& position);

private:
    SolveLimits limits_;
};

}  // namespace solver
