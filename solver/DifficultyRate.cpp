/*
 * Replays the solution from the start and adds up the face-down cards before each deal: with 30 at
 * one deal and 12 at the next, the rate is 42.
 */
#include "solver/DifficultyRate.h"

#include "solver/Position.h"

namespace solver {

int DifficultyRate::Of(const DealLayout& layout, const std::vector<Move>& solution) {
    Position position = Position::Start(layout);
    int buriedAtDeals = 0;
    for (const Move& move : solution) {
        if (move.kind == Move::Kind::Deal) {
            for (int column = 0; column < layout.columnCount(); ++column) buriedAtDeals += position.FaceDown(column);
        }
        position.Apply(layout, move);
    }
    return buriedAtDeals;
}

}  // namespace solver
