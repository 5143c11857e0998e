/*
 * Shortens a move list by replaying it into the tables it passes through, then walking them again,
 * each time taking the move that lands furthest along. The moves must be playable from the start
 * table; the result ends at the same last table.
 */
#include "tools/solver/SolutionShortener.h"

#include <unordered_map>

#include "tools/solver/Position.h"

namespace solver {

namespace {

std::vector<Move> LegalMoves(const DealLayout& layout, const Position& position) {
    std::vector<Move> moves;
    for (int from = 0; from < layout.columnCount(); ++from) {
        for (int index = position.RunStart(from); index < position.Length(from); ++index) {
            for (int to = 0; to < layout.columnCount(); ++to) {
                Move move = Move::Transfer(from, index, to);
                if (position.IsLegal(layout, move)) moves.push_back(move);
            }
        }
    }
    if (position.CanDeal(layout)) moves.push_back(Move::Deal(layout.StockPileOfDeal(position.DealsDone())));
    return moves;
}

std::vector<Move> OnePass(const DealLayout& layout, const std::vector<Move>& moves) {
    std::vector<Position> tables{Position::Start(layout)};
    for (const Move& move : moves) {
        tables.push_back(tables.back());
        tables.back().Apply(layout, move);
    }
    std::unordered_map<std::uint64_t, size_t> laterIndex;
    // A later index overwrites an earlier one, so a repeated table maps to its last visit: if
    // tables 3 and 9 are equal, the move from 2 into 3 jumps to 9 and drops six moves.
    for (size_t i = 0; i < tables.size(); ++i) laterIndex[tables[i].Hash()] = i;

    std::vector<Move> shorter;
    for (size_t at = 0; at < moves.size();) {
        size_t reach = at + 1;
        Move best = moves[at];
        for (const Move& move : LegalMoves(layout, tables[at])) {
            Position next = tables[at];
            next.Apply(layout, move);
            auto found = laterIndex.find(next.Hash());
            // Comparing whole tables keeps a hash collision from splicing in a wrong move; on a
            // tie the recorded move stays.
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
        // Each step advances at least one table, so a pass never lengthens the list and equal size
        // ends the loop.
        if (shorter.size() == current.size()) return current;
        current = std::move(shorter);
    }
}

}  // namespace solver
