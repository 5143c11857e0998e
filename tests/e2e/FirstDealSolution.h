#pragma once

#include <string>
#include <vector>

#include "tests/e2e/HeadlessSpider.h"

namespace e2e {

// One step of a recorded solution: a row dealt from a stock pile, or the run whose lowest card lies at `index`
// (from the bottom, face-down cards included) of column `from` moved onto column `to`.
struct SolutionStep {
    bool deal;
    int from, index, to;
};

// The solution the solver recorded for the built-in one-suit first deal: 191 moves, five of them deals.
std::vector<SolutionStep> FirstDealSolution();
// The solution the level file of that difficulty number records for the deal of that code.
std::vector<SolutionStep> RecordedSolution(int difficulty, int code);

// Plays the step as a player would, by a tap on the stock pile's top card or a drag of the run by its lowest card,
// and gives the table ("game" and "play") once the cards have landed and no automatic sequence runs.
json PlayStep(HeadlessSpider& spider, const json& table, const SolutionStep& step);

}  // namespace e2e
