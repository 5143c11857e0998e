#pragma once

#include <vector>

#include "solver/DealLayout.h"
#include "solver/Move.h"
#include "solver/Position.h"

namespace solver {

// How the table evaluation scores what it sees; the defaults were found by trying them on four-suit deals.
struct Weights {
    int collectedRun = 400;
    int emptyColumn = 60;
    int faceDownCard = 25;
    int brokenPair = 20;    // a face-up card not one rank below the one it lies on
    int suitedPair = 15;    // one rank below and of the same suit: part of a movable run
    int unsuitedPair = 5;   // one rank below in another suit: ordered, but not movable together
};

// How ordered a table looks: higher is closer to a win. It is the runs collected and the sum of the columns'
// scores, so that a search can score a move by the two columns it changes.
int Evaluate(const DealLayout& layout, const Position& position, const Weights& weights = {});
int ColumnScore(const Position& position, int column, const Weights& weights);

// The moves worth trying from a position, the stock deal last; drops moves that only swap a run between equal
// places.
void CandidateMoves(const DealLayout& layout, const Position& position, std::vector<Move>& moves);

}  // namespace solver
