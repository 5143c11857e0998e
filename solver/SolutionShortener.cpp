#include "solver/SolutionShortener.h"

#include "solver/BeamSearch.h"

namespace solver {

namespace {

constexpr int kFirstWidth = 64;
// The widest beams of four-suit deals hold about 250 MB of tables.
constexpr int kMaxWidth = 2048;
// A pass that saves less than one move in this many ends the shortening.
constexpr int kLeastSaving = 50;
// Each weighting leads a beam to other wins, and a later beam takes the shortcuts of the wins before it: three
// weightings at one width shorten more than one at twice the width, for less. Found by trying them on four-suit
// deals.
constexpr Weights kBeamWeightings[] = {
    {.faceDownCard = 40, .suitedPair = 30},
    {.faceDownCard = 40, .suitedPair = 30, .unsuitedPair = 0},
    {.emptyColumn = 0, .faceDownCard = 40, .suitedPair = 30},
};

}  // namespace

std::vector<Move> SolutionShortener::CutDetours(const DealLayout& layout, const std::vector<Move>& moves,
                                                const Budget& budget) {
    std::vector<Move> current = moves;
    while (!budget.Expired()) {
        WinPath win(layout, current);
        std::vector<Move> shorter, legal;
        for (int at = 0; at < win.Length();) {
            int reach = at + 1;
            Move best = current[at];
            win.TableAt(at).LegalMoves(layout, legal);
            for (const Move& move : legal) {
                Position next = win.TableAt(at);
                next.Apply(layout, move);
                int step = win.StepOf(next, next.Hash());
                if (step > reach) {
                    reach = step;
                    best = move;
                }
            }
            shorter.push_back(best);
            at = reach;
        }
        if (shorter.size() == current.size()) break;
        current = std::move(shorter);
    }
    return current;
}

SolutionShortener::Result SolutionShortener::Shorten(const DealLayout& layout, std::vector<Move> moves,
                                                    const Budget& budget, std::uint64_t firstWinTables) {
    WinPath win(layout, CutDetours(layout, moves, budget));
    std::uint64_t used = 0, lastPass = 0;
    for (int width = kFirstWidth; width <= kMaxWidth && !budget.Expired(); width *= 2) {
        // A pass costs about twice the one before; one the budget would stop halfway mostly finds nothing, since
        // a beam shortens mainly by winning, at its end.
        if (used + 2 * lastPass > budget.tables) break;
        const std::uint64_t passStart = used;
        const int before = win.Length();
        for (const Weights& weights : kBeamWeightings) {
            // From the start, then from just after each deal of the win as the last beam left it: the later
            // beams spend all their width on the later phases.
            std::vector<int> starts{0};
            for (int step = 0; step + 1 < win.Length(); ++step) {
                if (win.moves()[step].kind == Move::Kind::Deal) starts.push_back(step + 1);
            }
            for (int start : starts) {
                if (start >= win.Length()) continue;
                used += BeamSearch::Run(layout, win, start, width, weights, budget.Within(used, Budget::kNoTableLimit));
            }
        }
        win.Set(CutDetours(layout, win.moves(), budget));
        lastPass = used - passStart;
        // Converged: a pass twice as wide as one that saved little seldom saves more, for twice the cost; unless
        // its beams died out young, where every table they could keep had been seen, and wider ones get through.
        // Beams that ran their course made a table for each place of each step from the start at least.
        const bool diedYoung = lastPass < std::size(kBeamWeightings) * width * before;
        // A deal whose first win was hard to find is worth as much again in shortening.
        if (!diedYoung && used >= firstWinTables && win.Length() * kLeastSaving > before * (kLeastSaving - 1)) break;
    }
    return Result{win.moves(), used};
}

}  // namespace solver
