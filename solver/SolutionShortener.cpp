#include "solver/SolutionShortener.h"

#include <unordered_map>

#include "solver/Position.h"

namespace solver {

namespace {

std::vector<Move> OnePass(const DealLayout& layout, const std::vector<Move>& moves) {
    std::vector<Position> tables{Position::Start(layout)};
    for (const Move& move : moves) {
        tables.push_back(tables.back());
        tables.back().Apply(layout, move);
    }
    std::unordered_map<std::uint64_t, size_t> laterIndex;
    for (size_t i = 0; i < tables.size(); ++i) laterIndex[tables[i].Hash()] = i;

    std::vector<Move> shorter, legal;
    for (size_t at = 0; at < moves.size();) {
        size_t reach = at + 1;
        Move best = moves[at];
        tables[at].LegalMoves(layout, legal);
        for (const Move& move : legal) {
            Position next = tables[at];
            next.Apply(layout, move);
            auto found = laterIndex.find(next.Hash());
            if (found != laterIndex.end() && found->second > reach && tables[found->second] == next) {
                reach = found->second;
                best = move;
            }
        }
        shorter.push_back(best);
        at = reach;
    }
    return shorter;
}

}  // namespace

std::vector<Move> SolutionShortener::Shorten(const DealLayout& layout, const std::vector<Move>& moves) {
    std::vector<Move> current = moves;
    while (true) {
        std::vector<Move> shorter = OnePass(layout, current);
        if (shorter.size() == current.size()) return current;
        current = std::move(shorter);
    }
}

}  // namespace solver
