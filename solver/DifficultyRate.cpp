#include "solver/DifficultyRate.h"

namespace solver {

int DifficultyRate::Of(const DealLayout& layout, const SolveResult& solution) {
    Position position = Position::Start(layout);
    int buriedAtDeals = 0;
    for (const Move& move : solution.moves) {
        if (move.kind == Move::Kind::Deal) {
            for (int column = 0; column < layout.columnCount(); ++column) buriedAtDeals += position.FaceDown(column);
        }
        position.Apply(layout, move);
    }
    return buriedAtDeals;
}

}  // namespace solver
