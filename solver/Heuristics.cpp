#include "solver/Heuristics.h"

#include <array>

namespace solver {

void CandidateMoves(const DealLayout& layout, const Position& position, std::vector<Move>& moves) {
    moves.clear();
    int columns = layout.columnCount();
    int firstEmpty = -1;
    // Columns by the rank of their top card, one bit each, so that finding where a card may go is a lookup.
    std::array<std::uint16_t, 16> columnsTopped{};
    std::array<std::uint8_t, Position::kMaxColumns> tops{};
    for (int column = 0; column < columns; ++column) {
        if (position.Length(column) == 0) {
            if (firstEmpty < 0) firstEmpty = column;
            continue;
        }
        tops[column] = position.Top(column);
        columnsTopped[DealLayout::RankOf(tops[column])] |= static_cast<std::uint16_t>(1u << column);
    }
    for (int from = 0; from < columns; ++from) {
        int length = position.Length(from);
        if (length == 0) continue;
        int runStart = position.RunStart(from);
        const std::uint8_t* cards = position.Cards(from);
        for (int index = runStart; index < length; ++index) {
            std::uint8_t card = cards[index];
            int rank = DealLayout::RankOf(card);
            // A card already on a face-up card one rank higher gains nothing from moving onto another such card
            // unless that one is of its own suit.
            bool restsOnPredecessor = index > position.FaceDown(from) && DealLayout::RankOf(cards[index - 1]) == rank + 1;
            unsigned targets = rank + 1 < 16 ? columnsTopped[rank + 1] & ~(1u << from) : 0;
            for (; targets != 0; targets &= targets - 1) {
                int to = __builtin_ctz(targets);
                if (restsOnPredecessor && DealLayout::SuitOf(tops[to]) != DealLayout::SuitOf(card)) continue;
                moves.push_back(Move::Transfer(from, index, to));
            }
            // Any empty column is as good as another; a whole column moved into one changes nothing.
            if (firstEmpty >= 0 && index == runStart && index > 0) moves.push_back(Move::Transfer(from, index, firstEmpty));
        }
    }
    if (position.CanDeal(layout)) moves.push_back(Move::Deal(layout.StockPileOfDeal(position.DealsDone())));
}

// The face-up stretches are a few cards long, too short for the vector code the compiler would make of the loop.
__attribute__((optimize("no-tree-vectorize"))) int ColumnScore(const Position& position, int column,
                                                                const Weights& weights) {
    int length = position.Length(column);
    if (length == 0) return weights.emptyColumn;
    int faceDown = position.FaceDown(column);
    const std::uint8_t* cards = position.Cards(column);
    // Counts without branches, weighs at the end: every search ranks every table it makes by this.
    int ordered = 0, suited = 0;
    for (int i = faceDown + 1; i < length; ++i) {
        int lower = cards[i - 1], upper = cards[i];
        // A code is suit * 16 + rank: one rank below in the same suit is a code one lower.
        suited += lower - upper == 1;
        ordered += (lower & 15) - (upper & 15) == 1;
    }
    int pairs = length - faceDown - 1;
    return -faceDown * weights.faceDownCard - (pairs - ordered) * weights.brokenPair + suited * weights.suitedPair +
           (ordered - suited) * weights.unsuitedPair;
}

int Evaluate(const DealLayout& layout, const Position& position, const Weights& weights) {
    int score = position.RunsCollected() * weights.collectedRun;
    for (int column = 0; column < layout.columnCount(); ++column) score += ColumnScore(position, column, weights);
    return score;
}

}  // namespace solver
