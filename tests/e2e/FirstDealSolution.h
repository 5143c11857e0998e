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

// A win for the table as the driver dumped it ("game" with its piles), found by the solver: the moves depend
// on the solver, never on a recorded list. Empty when the solver finds none.
std::vector<SolutionStep> SolutionOf(const json& table);
// The solution the level file of that difficulty number records for the deal of that code.
std::vector<SolutionStep> RecordedSolution(int difficulty, int code);

// Sends the step as a player plays it, by a tap on the stock pile's top card or a drag of the run by its lowest
// card, without waiting for it to be played.
void SendStep(HeadlessSpider& spider, const json& table, const SolutionStep& step);
// Plays the step as a player would, by a tap on the stock pile's top card or a drag of the run by its lowest card,
// and gives the table ("game" and "play") once the cards have landed and no automatic sequence runs.
json PlayStep(HeadlessSpider& spider, const json& table, const SolutionStep& step);
// The same by keys alone: D deals; otherwise Left or Right to the run's column, Up until its lowest card is framed,
// Enter, Left or Right to the target column, Enter. The keys are worked out from the focus the dump shows.
json KeyStep(HeadlessSpider& spider, const json& table, const SolutionStep& step);

}  // namespace e2e
