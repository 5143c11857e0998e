#pragma once

#include <cstdint>
#include <vector>

#include "solver/Budget.h"
#include "solver/DealLayout.h"
#include "solver/Heuristics.h"
#include "solver/Move.h"
#include "solver/Position.h"
#include "solver/TableIndex.h"

namespace solver {

// A win with the table before each of its moves, found by hash; empty while no win is known.
class WinPath {
public:
    // A beam looking for a first win goes at most this many moves deep.
    static constexpr int kUnknownWinBound = 1000;

    WinPath(const DealLayout& layout, std::vector<Move> moves) : layout_(layout) { Set(std::move(moves)); }

    void Set(std::vector<Move> moves);

    const std::vector<Move>& moves() const { return moves_; }
    int Length() const { return static_cast<int>(moves_.size()); }
    bool Known() const { return !moves_.empty(); }
    // A way to a win must be shorter than this to be worth following.
    int Bound() const { return Known() ? Length() : kUnknownWinBound; }
    // The table before move `step`, or after the last move for the length.
    const Position& TableAt(int step) const { return tables_[step]; }

    // Where the path passes through this table, or -1.
    int StepOf(const Position& position, std::uint64_t hash) const {
        std::uint32_t step = index_.Find(hash);
        return step != TableIndex::kAbsent && tables_[step] == position ? static_cast<int>(step) : -1;
    }

    // Takes `path` to the path's table at `step` and the path's own moves from there.
    void Splice(std::vector<Move> path, int step);

private:
    const DealLayout& layout_;
    std::vector<Move> moves_;
    std::vector<Position> tables_;
    TableIndex index_;
};

// Beams over the tables one, two, three... moves on, one beam for each number of rows dealt, keeping the
// `width` best-looking tables of each at every step. A beam that reaches a table of the win in fewer moves
// than the win did takes that shortcut, and one that wins in fewer moves replaces it; with no win known yet,
// the first win it reaches becomes the win. Moves count in a beam by its nature, so its wins are short, but
// it follows one weighting of the evaluation and so misses wins that other searches find.
class BeamSearch {
public:
    // From the win's table before move `start`, keeping the win's moves up to there. Returns the tables made.
    static std::uint64_t Run(const DealLayout& layout, WinPath& win, int start, int width, const Weights& weights,
                             const Budget& budget);
};

}  // namespace solver
