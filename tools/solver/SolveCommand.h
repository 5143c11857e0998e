#pragma once

#include <string>

#include "solver/Solver.h"
#include "solver/Variant.h"

namespace solver {

// What the `solver` command does with one input line: a deck order in, one JSON line out, with an "error"
// object for a line that is not a deck of the variant, so that one bad line costs only its own answer.
class SolveCommand {
public:
    SolveCommand(Variant variant, SolveLimits limits) : variant_(std::move(variant)), solver_(limits) {}

    std::string Answer(const std::string& line);
    // Lines answered with an error so far.
    int BadLines() const { return badLines_; }

private:
    Variant variant_;
    Solver solver_;
    int badLines_ = 0;
};

}  // namespace solver
