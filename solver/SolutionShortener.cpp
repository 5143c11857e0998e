#include "solver/SolutionShortener.h"

#include "solver/BeamSearch.h"

namespace solver {

namespace {

constexpr int kFirstWidth = 32;
// Narrow beams often find nothing where wider ones still do; from this width on, two passes in a row that
// shorten nothing end the shortening.
constexpr int kWidthCountedInVain = 256;
constexpr int kPassesInVain = 2;
// The widest beams of four-suit deals hold about 250 MB of tables.
constexpr int kMaxWidth = 2048;
constexpr Weights kBeamWeights{.faceDownCard = 40, .suitedPair = 30};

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
                                                    const Budget& budget) {
    WinPath win(layout, CutDetours(layout, moves, budget));
    std::uint64_t used = 0;
    int passesInVain = 0;
    for (int width = kFirstWidth; width <= kMaxWidth && passesInVain < kPassesInVain && used < budget.tables &&
                                  !budget.Expired();
         width *= 2) {
        int before = win.Length();
        // From the start, then from just after each deal of the win as this width found it: the later beams
        // spend all their width on the later phases.
        std::vector<int> starts{0};
        for (int step = 0; step + 1 < win.Length(); ++step) {
            if (win.moves()[step].kind == Move::Kind::Deal) starts.push_back(step + 1);
        }
        for (int start : starts) {
            if (start >= win.Length()) continue;
            used += BeamSearch::Run(layout, win, start, width, kBeamWeights, budget.Within(used, Budget::kNoTableLimit));
        }
        if (width >= kWidthCountedInVain) passesInVain = win.Length() < before ? 0 : passesInVain + 1;
    }
    return Result{CutDetours(layout, win.moves(), budget), used};
}

}  // namespace solver
