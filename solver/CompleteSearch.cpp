/*
 * Walks the tree of legal moves depth first, with an explicit stack instead of recursion. Each
 * frame holds a table and the children still to finish, scored by Evaluate, and the set of keys
 * keeps a table from being entered twice. A win returns the moves along the stack, an emptied
 * stack means unwinnable, and a spent budget leaves the default outcome.
 */
#include "solver/CompleteSearch.h"

#include <algorithm>

#include "solver/HashSet.h"
#include "solver/Position.h"
#include "solver/Heuristics.h"

namespace solver {

namespace {

struct Child {
    int score;
    Move move;
};

struct Frame {
    Position position;
    std::vector<Child> children;  // best-looking last, so that the next one to try is popped off the back
};

// Column order matters while a row can be dealt, since each column gets a fixed card of it;
// otherwise tables that differ only in that order share a key.
std::uint64_t Key(const DealLayout& layout, const Position& position) {
    return position.CanDeal(layout) ? position.Hash() : position.HashIgnoringColumnOrder();
}

}  // namespace

CompleteSearch::Result CompleteSearch::Run(const DealLayout& layout, const Budget& budget) {
    const std::uint64_t maxTables = std::min(budget.tables, kMaxTables);
    Result result;
    HashSet seen;
    std::vector<Frame> path;
    std::vector<Move> legal;
    auto enter = [&](const Position& position) {
        Frame frame{position, {}};
        position.LegalMoves(layout, legal);
        for (const Move& move : legal) {
            Position next = position;
            next.Apply(layout, move);
            frame.children.push_back(Child{Evaluate(layout, next), move});
        }
        // Stable, so of equal scores the move listed last is tried first.
        std::stable_sort(frame.children.begin(), frame.children.end(),
                         [](const Child& a, const Child& b) { return a.score < b.score; });
        path.push_back(std::move(frame));
    };

    Position start = Position::Start(layout);
    seen.Insert(Key(layout, start));
    result.tables = 1;
    enter(start);
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.children.empty()) {
            path.pop_back();
            // The parent kept this move at its back while the subtree was searched, so the backs
            // along the path spell out a win.
            if (!path.empty()) path.back().children.pop_back();
            continue;
        }
        if (result.tables >= maxTables || ((result.tables & 255) == 0 && budget.Expired())) {
            return result;
        }
        Position next = top.position;
        next.Apply(layout, top.children.back().move);
        if (!seen.Insert(Key(layout, next))) {
            top.children.pop_back();
            continue;
        }
        ++result.tables;
        if (next.IsWon(layout)) {
            for (const Frame& frame : path) result.moves.push_back(frame.children.back().move);
            result.outcome = Outcome::Won;
            return result;
        }
        enter(next);
    }
    result.outcome = Outcome::Unwinnable;
    return result;
}

}  // namespace solver
