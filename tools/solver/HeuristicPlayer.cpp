#include "tools/solver/HeuristicPlayer.h"

#include <queue>
#include <unordered_set>
#include <vector>

#include "solver/Heuristics.h"

namespace solver {

namespace {

bool TurnsCard(const Position& position, const Move& move) {
    return move.kind == Move::Kind::Transfer && move.index > 0 && move.index == position.FaceDown(move.from);
}

struct Step {
    Position position;
    int parent;
    Move move;
    int score;
};

// The first move of the way to the best table within reach, or none when no table looks better than now.
// Tables after a turned card are not looked into: the player does not know what the card is.
bool BestFirstMove(const DealLayout& layout, const Position& start, int lookAhead,
                   const std::unordered_set<std::uint64_t>& had, Move& first) {
    std::vector<Step> steps{{start, -1, Move{}, Evaluate(layout, start)}};
    std::priority_queue<std::pair<int, int>> open;
    open.push({steps[0].score, 0});
    std::unordered_set<std::uint64_t> seen{start.Hash()};
    std::vector<Move> moves;
    int best = 0;
    while (!open.empty() && static_cast<int>(steps.size()) < lookAhead) {
        int current = open.top().second;
        open.pop();
        CandidateMoves(layout, steps[current].position, moves);
        for (const Move& move : moves) {
            if (move.kind == Move::Kind::Deal) continue;
            Position next = steps[current].position;
            bool turns = TurnsCard(next, move);
            next.Apply(layout, move);
            std::uint64_t hash = next.Hash();
            if (had.count(hash) || !seen.insert(hash).second) continue;
            // A turned card is worth a known bonus whatever it turns out to be.
            int score = Evaluate(layout, next) + (turns ? 1000 : 0);
            steps.push_back({next, current, move, score});
            int index = static_cast<int>(steps.size()) - 1;
            if (score > steps[best].score) best = index;
            if (!turns) open.push({score, index});
        }
    }
    if (best == 0) return false;
    while (steps[best].parent != 0) best = steps[best].parent;
    first = steps[best].move;
    return true;
}

}  // namespace

HeuristicPlayer::Game HeuristicPlayer::Play(const DealLayout& layout, int lookAhead, int moveLimit) {
    Game game;
    Position position = Position::Start(layout);
    // Remembering the tables one has had is fair: it shows nothing hidden.
    std::unordered_set<std::uint64_t> had{position.Hash()};
    while (game.moves < moveLimit && !position.IsWon(layout)) {
        Move chosen;
        if (!BestFirstMove(layout, position, lookAhead, had, chosen)) {
            if (!position.CanDeal(layout)) break;
            chosen = Move::Deal(layout.StockPileOfDeal(position.DealsDone()));
        }
        position.Apply(layout, chosen);
        had.insert(position.Hash());
        ++game.moves;
    }
    game.won = position.IsWon(layout);
    return game;
}

}  // namespace solver
