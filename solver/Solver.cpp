#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <queue>

#include "solver/CompleteSearch.h"
#include "solver/HashSet.h"
#include "solver/SolutionShortener.h"

namespace solver {

namespace {

struct Node {
    Position position;
    std::uint32_t parent;
    Move move;
    int score;
};

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

// Search widths of the first round (tables looked at between two deals, tables dealt from) and the number of
// rounds, each four times as deep and one choice wider than the one before.
constexpr int kFirstPhaseNodes = 5000;
constexpr int kFirstDealChoices = 2;
constexpr int kRounds = 6;

// Each weighting leads the search to other tables, and a deal that is hard under one is often easy under
// another; so every weighting gets a short try before any gets a long one. Found by trying them on
// four-suit deals.
constexpr Weights kTryOrder[] = {
    {.faceDownCard = 40, .suitedPair = 30},
    {.brokenPair = 30, .suitedPair = 30},
    {.faceDownCard = 50, .suitedPair = 30},
};
constexpr std::uint64_t kTryBudgets[] = {100000, 1500000};  // positions per try, short round then long

struct Budget {
    using Clock = std::chrono::steady_clock;
    std::uint64_t nodes;
    Clock::time_point deadline;

    bool TimeIsUp() const { return deadline != Clock::time_point::max() && Clock::now() > deadline; }
};

}  // namespace

void Solver::CandidateMoves(const DealLayout& layout, const Position& position, std::vector<Move>& moves) {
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

int Solver::Evaluate(const DealLayout& layout, const Position& position, const Weights& weights) {
    int score = position.RunsCollected() * weights.collectedRun;
    // The columns lie back to back, so one pointer walks them all.
    const std::uint8_t* cards = position.Cards(0);
    for (int column = 0; column < layout.columnCount(); cards += position.Length(column), ++column) {
        int length = position.Length(column);
        if (length == 0) {
            score += weights.emptyColumn;
            continue;
        }
        int faceDown = position.FaceDown(column);
        score -= faceDown * weights.faceDownCard;
        for (int i = faceDown + 1; i < length; ++i) {
            std::uint8_t lower = cards[i - 1];
            std::uint8_t upper = cards[i];
            if (DealLayout::RankOf(lower) != DealLayout::RankOf(upper) + 1) {
                score -= weights.brokenPair;
            } else if (DealLayout::SuitOf(lower) == DealLayout::SuitOf(upper)) {
                score += weights.suitedPair;
            } else {
                score += weights.unsuitedPair;
            }
        }
    }
    return score;
}

namespace {

// The search runs phase by phase: between two stock deals it looks for well-ordered tables without dealing,
// then deals from the most promising of them and goes on from there, returning to the next most promising
// when a later phase fails. A single best-first queue over all phases would keep reopening the early
// phases, whose tables always look better than those after a deal.
class PhasedSearch {
public:
    PhasedSearch(const DealLayout& layout, const Weights& weights, const Budget& budget, int phaseNodes,
                 int dealChoices)
        : layout_(layout), weights_(weights), budget_(budget), phaseNodes_(phaseNodes), dealChoices_(dealChoices) {}

    SolveResult Run() {
        Position start = Position::Start(layout_);
        seen_.Insert(start.Hash());
        nodes_.push_back(Node{start, kNoParent, Move{}, Solver::Evaluate(layout_, start, weights_)});
        SolveResult result;
        if (Phase(0)) {
            result.solved = true;
            for (std::uint32_t at = winner_; nodes_[at].parent != kNoParent; at = nodes_[at].parent) {
                result.moves.push_back(nodes_[at].move);
            }
            std::reverse(result.moves.begin(), result.moves.end());
        }
        result.nodes = nodes_.size();
        return result;
    }

private:
    bool Phase(std::uint32_t root) {
        std::vector<std::uint32_t> reached{root};
        std::priority_queue<std::pair<int, std::uint32_t>> open;
        open.push({nodes_[root].score, root});
        std::vector<Move> moves;
        while (!open.empty() && static_cast<int>(reached.size()) < phaseNodes_ && !OutOfBudget()) {
            std::uint32_t current = open.top().second;
            open.pop();
            Solver::CandidateMoves(layout_, nodes_[current].position, moves);
            Expand(current, moves);
            for (const Child& next : children_) {
                std::uint32_t child = Store(current, next);
                if (child == kNoParent) continue;
                if (nodes_[child].position.IsWon(layout_)) {
                    winner_ = child;
                    return true;
                }
                reached.push_back(child);
                open.push({nodes_[child].score, child});
            }
        }
        if (!nodes_[root].position.CanDeal(layout_)) return false;
        std::sort(reached.begin(), reached.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return nodes_[a].score > nodes_[b].score; });
        int tried = 0;
        std::vector<std::uint64_t> shapesTried;
        for (std::uint32_t from : reached) {
            if (tried == dealChoices_ || OutOfBudget()) break;
            const Position& position = nodes_[from].position;
            // Tables that differ only in how face-up cards are arranged tend to fail alike; deal from tables
            // with different cards turned instead.
            std::uint64_t shape = position.Shape();
            if (std::find(shapesTried.begin(), shapesTried.end(), shape) != shapesTried.end()) continue;
            shapesTried.push_back(shape);
            std::uint32_t child = Add(from, Move::Deal(layout_.StockPileOfDeal(position.DealsDone())));
            if (child == kNoParent) continue;
            ++tried;
            if (nodes_[child].position.IsWon(layout_)) {
                winner_ = child;
                return true;
            }
            if (Phase(child)) return true;
        }
        return false;
    }

    struct Child {
        Position position;
        std::uint64_t hash;
        Move move;
    };

    Child Make(std::uint32_t parent, const Move& move) const {
        Child child{nodes_[parent].position, 0, move};
        child.position.Apply(layout_, move);
        child.hash = child.position.Hash();
        return child;
    }

    // The tables one move away without dealing. Their look-ups in the seen set are mostly cache misses, so
    // all their slots are fetched before the first look-up, letting the waits overlap.
    void Expand(std::uint32_t parent, const std::vector<Move>& moves) {
        children_.clear();
        for (const Move& move : moves) {
            if (move.kind == Move::Kind::Deal) continue;
            children_.push_back(Make(parent, move));
            seen_.Prefetch(children_.back().hash);
        }
    }

    // Stores the table unless it was reached before; returns its node or kNoParent.
    std::uint32_t Store(std::uint32_t parent, const Child& child) {
        if (!seen_.Insert(child.hash)) return kNoParent;
        nodes_.push_back(Node{child.position, parent, child.move, Solver::Evaluate(layout_, child.position, weights_)});
        return static_cast<std::uint32_t>(nodes_.size() - 1);
    }

    std::uint32_t Add(std::uint32_t parent, const Move& move) { return Store(parent, Make(parent, move)); }

    bool OutOfBudget() {
        if (nodes_.size() >= budget_.nodes) return true;
        if ((++checks_ & 255) != 0) return timedOut_;
        timedOut_ = budget_.TimeIsUp();
        return timedOut_;
    }

    const DealLayout& layout_;
    const Weights& weights_;
    Budget budget_;
    int phaseNodes_;
    int dealChoices_;
    std::deque<Node> nodes_;  // grows without moving what it holds, so memory never holds two copies
    HashSet seen_;
    std::vector<Child> children_;
    std::uint32_t winner_ = kNoParent;
    std::uint64_t checks_ = 0;
    bool timedOut_ = false;
};

// One weighting's try: easy deals are solved by a narrow search at once; a failed narrow search is retried
// wider while the try's budget lasts.
struct Try {
    SolveResult result;
    bool ranOutOfTables = false;  // every round searched all it could before the budget ran out
};

Try TryWeighting(const DealLayout& layout, const Weights& weights, Budget budget) {
    Try attempt;
    int phaseNodes = kFirstPhaseNodes, dealChoices = kFirstDealChoices;
    for (int round = 0; round < kRounds; ++round) {
        // A search may pass its budget by the tables of one expansion.
        Budget left{budget.nodes - std::min(budget.nodes, attempt.result.nodes), budget.deadline};
        if (left.nodes == 0 || left.TimeIsUp()) return attempt;
        SolveResult result = PhasedSearch(layout, weights, left, phaseNodes, dealChoices).Run();
        attempt.result.nodes += result.nodes;
        if (result.solved) {
            attempt.result.solved = true;
            attempt.result.moves = std::move(result.moves);
            return attempt;
        }
        phaseNodes *= 4;
        dealChoices += 1;
    }
    attempt.ranOutOfTables = attempt.result.nodes < budget.nodes && !budget.TimeIsUp();
    return attempt;
}

}  // namespace

SolveResult Solver::Solve(const DealLayout& layout) const {
    auto started = Budget::Clock::now();
    Budget all{limits_.nodes, limits_.seconds > 0 ? started + std::chrono::duration_cast<Budget::Clock::duration>(
                                                                  std::chrono::duration<double>(limits_.seconds))
                                                  : Budget::Clock::time_point::max()};
    SolveResult total;
    auto finish = [&](std::vector<Move> moves) {
        total.solved = true;
        total.moves = SolutionShortener::Shorten(layout, moves);
    };
    // A weighting whose try saw every table it could reach would only repeat itself with a larger budget.
    std::array<bool, std::size(kTryOrder)> ranOutOfTables{};
    for (std::uint64_t tryBudget : kTryBudgets) {
        for (size_t w = 0; w < std::size(kTryOrder) && !total.solved; ++w) {
            if (ranOutOfTables[w]) continue;
            Budget left{std::min(tryBudget, all.nodes - std::min(all.nodes, total.nodes)), all.deadline};
            if (left.nodes == 0 || left.TimeIsUp()) break;
            Try attempt = TryWeighting(layout, kTryOrder[w], left);
            total.nodes += attempt.result.nodes;
            ranOutOfTables[w] = attempt.ranOutOfTables;
            if (attempt.result.solved) finish(std::move(attempt.result.moves));
        }
    }
    bool triesSawAll = std::all_of(ranOutOfTables.begin(), ranOutOfTables.end(), [](bool b) { return b; });
    if (!total.solved && triesSawAll && total.nodes < all.nodes) {
        CompleteSearch::Result complete = CompleteSearch::Run(layout, all.nodes - total.nodes, all.deadline);
        total.nodes += complete.tables;
        total.unwinnable = complete.outcome == CompleteSearch::Outcome::Unwinnable;
        if (complete.outcome == CompleteSearch::Outcome::Won) finish(std::move(complete.moves));
    }
    total.seconds = std::chrono::duration<double>(Budget::Clock::now() - started).count();
    return total;
}

}  // namespace solver
