#pragma once

#include <cstdint>
#include <vector>

#include "solver/DealLayout.h"
#include "solver/Move.h"
#include "solver/Position.h"

namespace solver {

struct SolveLimits {
    double seconds = 0;             // 0: no time limit
    std::uint64_t nodes = 4800000;  // positions generated in all tries; one try holds at most 1.5 million at once
};

// How the table evaluation scores what it sees; the defaults were found by trying them on four-suit deals.
struct Weights {
    int collectedRun = 400;
    int emptyColumn = 60;
    int faceDownCard = 25;
    int brokenPair = 20;    // a face-up card not one rank below the one it lies on
    int suitedPair = 15;    // one rank below and of the same suit: part of a movable run
    int unsuitedPair = 5;   // one rank below in another suit: ordered, but not movable together
};

struct SolveResult {
    bool solved = false;
    bool unwinnable = false;  // a search over every legal move found no win
    std::vector<Move> moves;
    std::uint64_t nodes = 0;  // positions generated
    double seconds = 0;
};

// Search over the compact table, phase by phase between stock deals: tables are ranked by how ordered they
// look, every table reached is remembered so that none is searched twice, and a narrow search that fails is
// retried wider, under several weightings of the evaluation in turn, while the budget lasts. When every try
// runs out of tables before its budget does, a complete search either finds a win they missed or proves
// that there is none.
class Solver {
public:
    explicit Solver(SolveLimits limits) : limits_(limits) {}

    SolveResult Solve(const DealLayout& layout) const;

    // The moves worth trying from a position; drops moves that only swap a run between equal places.
    static void CandidateMoves(const DealLayout& layout, const Position& position, std::vector<Move>& moves);
    static int Evaluate(const DealLayout& layout, const Position& position, const Weights& weights = {});

private:
    SolveLimits limits_;
};

}  // namespace solver
