#include "solver/WinSearch.h"

#include <algorithm>
#include <array>
#include <deque>
#include <queue>

#include "solver/Heuristics.h"
#include "solver/Position.h"
#include "solver/TableIndex.h"

namespace solver {

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

// Search widths of the first round (tables looked at between two deals, tables dealt from) and the number of
// rounds, each four times as deep and one choice wider than the one before.
constexpr int kFirstPhaseNodes = 5000;
constexpr int kFirstDealChoices = 2;
constexpr int kRounds = 6;

// What a move costs in the ranking. Any charge costs solved deals, and the shortening does far better at
// cutting the moves a free search spends.
constexpr int kMoveCharge = 0;

// Each weighting leads the search to other tables, and a deal that is hard under one is often easy under
// another; so every weighting gets a short try before any gets a long one. Found by trying them on
// four-suit deals.
constexpr Weights kTryOrder[] = {
    {.faceDownCard = 40, .suitedPair = 30},
    {.brokenPair = 30, .suitedPair = 30},
    {.faceDownCard = 50, .suitedPair = 30},
};
constexpr std::uint64_t kTryBudgets[] = {100000, 1500000, WinSearch::kMaxTablesHeld};
// Tries after the fixed ones, while a deadline leaves time for them, each under a weighting of its own.
constexpr int kExtraTries = 24;

struct Node {
    Position position;
    std::uint32_t parent;
    Move move;
    int score;
    int depth;
};

// The search runs phase by phase: between two stock deals it looks for well-ordered tables without dealing,
// then deals from the most promising of them and goes on from there, returning to the next most promising
// when a later phase fails. A single best-first queue over all phases would keep reopening the early
// phases, whose tables always look better than those after a deal.
class PhasedSearch {
public:
    PhasedSearch(const DealLayout& layout, const Weights& weights, const Budget& budget, int phaseNodes,
                 int dealChoices)
        : layout_(layout), weights_(weights), budget_(budget), phaseNodes_(phaseNodes), dealChoices_(dealChoices) {}

    WinSearch::Result Run() {
        Position start = Position::Start(layout_);
        seen_.FindOrInsert(start.Hash(), 0);
        nodes_.push_back(Node{start, kNoParent, Move{}, Evaluate(layout_, start, weights_), 0});
        WinSearch::Result result;
        if (start.IsWon(layout_) || Phase(0)) {
            result.won = true;
            for (std::uint32_t at = winner_; nodes_[at].parent != kNoParent; at = nodes_[at].parent) {
                result.moves.push_back(nodes_[at].move);
            }
            std::reverse(result.moves.begin(), result.moves.end());
        }
        result.tables = nodes_.size();
        return result;
    }

private:
    bool Phase(std::uint32_t root) {
        std::vector<std::uint32_t> reached{root};
        std::priority_queue<std::pair<int, std::uint32_t>> open;
        open.push({Rank(root), root});
        std::vector<Move> moves;
        while (!open.empty() && static_cast<int>(reached.size()) < phaseNodes_ && !OutOfBudget()) {
            std::uint32_t current = open.top().second;
            open.pop();
            CandidateMoves(layout_, nodes_[current].position, moves);
            Expand(current, moves);
            for (const Child& next : children_) {
                std::uint32_t child = Store(current, next);
                if (child == kNoParent) continue;
                if (nodes_[child].position.IsWon(layout_)) {
                    winner_ = child;
                    return true;
                }
                reached.push_back(child);
                open.push({Rank(child), child});
            }
        }
        if (!nodes_[root].position.CanDeal(layout_)) return false;
        auto better = [&](std::uint32_t a, std::uint32_t b) { return nodes_[a].score > nodes_[b].score; };
        // Ordering only the best few keeps a wide phase's millions of tables from holding up a stop request.
        auto sorted = reached.begin() + std::min<std::ptrdiff_t>(reached.size(), 64 * dealChoices_);
        std::partial_sort(reached.begin(), sorted, reached.end(), better);
        int tried = 0;
        std::vector<std::uint64_t> shapesTried;
        for (auto at = reached.begin(); at != reached.end(); ++at) {
            if (tried == dealChoices_ || OutOfBudget()) break;
            if (at == sorted) std::sort(sorted, reached.end(), better);
            std::uint32_t from = *at;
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

    int Rank(std::uint32_t node) const { return nodes_[node].score - kMoveCharge * nodes_[node].depth; }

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

    // Stores the table unless it was reached before; returns its node or kNoParent. A table reached again by a
    // shorter way takes that way, and so do the tables found from it.
    std::uint32_t Store(std::uint32_t parent, const Child& child) {
        std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
        std::uint32_t existing = seen_.FindOrInsert(child.hash, index);
        int depth = nodes_[parent].depth + 1;
        if (existing != TableIndex::kAbsent) {
            // Depths only fall along a chain of parents, so no node can become its own ancestor.
            Node& node = nodes_[existing];
            if (depth < node.depth) {
                node.parent = parent;
                node.move = child.move;
                node.depth = depth;
            }
            return kNoParent;
        }
        nodes_.push_back(Node{child.position, parent, child.move, Evaluate(layout_, child.position, weights_), depth});
        return index;
    }

    std::uint32_t Add(std::uint32_t parent, const Move& move) { return Store(parent, Make(parent, move)); }

    bool OutOfBudget() {
        if (nodes_.size() >= budget_.tables) return true;
        if ((++checks_ & 255) != 0) return expired_;
        expired_ = budget_.Expired();
        return expired_;
    }

    const DealLayout& layout_;
    const Weights& weights_;
    Budget budget_;
    int phaseNodes_;
    int dealChoices_;
    std::deque<Node> nodes_;  // grows without moving what it holds, so memory never holds two copies
    TableIndex seen_;
    std::vector<Child> children_;
    std::uint32_t winner_ = kNoParent;
    std::uint64_t checks_ = 0;
    bool expired_ = false;
};

// One weighting's try: easy deals are solved by a narrow search at once; a failed narrow search is retried
// wider while the try's budget lasts.
WinSearch::Result TryWeighting(const DealLayout& layout, const Weights& weights, const Budget& budget) {
    WinSearch::Result attempt;
    int phaseNodes = kFirstPhaseNodes, dealChoices = kFirstDealChoices;
    for (int round = 0; round < kRounds; ++round) {
        // A search may pass its budget by the tables of one expansion.
        Budget left = budget.Within(attempt.tables, Budget::kNoTableLimit);
        if (left.tables == 0 || left.Expired()) return attempt;
        WinSearch::Result result = PhasedSearch(layout, weights, left, phaseNodes, dealChoices).Run();
        attempt.tables += result.tables;
        if (result.won) {
            attempt.won = true;
            attempt.moves = std::move(result.moves);
            return attempt;
        }
        phaseNodes *= 4;
        dealChoices += 1;
    }
    attempt.sawEverything = attempt.tables < budget.tables && !budget.Expired();
    return attempt;
}

// A weighting near the fixed ones for extra try n, the same on every run.
Weights ExtraWeighting(int n) {
    std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(n + 1);
    auto next = [&](int low, int high) {
        state = state * 1664525u + 1013904223u;
        return low + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(high - low + 1));
    };
    Weights weights;
    weights.faceDownCard = next(25, 60);
    weights.brokenPair = next(10, 35);
    weights.suitedPair = next(20, 40);
    weights.emptyColumn = next(40, 90);
    return weights;
}

}  // namespace

WinSearch::Result WinSearch::Run(const DealLayout& layout, const Budget& budget) {
    Result total;
    auto spend = [&](const Weights& weights, std::uint64_t tryTables) {
        Budget left = budget.Within(total.tables, tryTables);
        if (left.tables == 0 || left.Expired()) return false;
        Result attempt = TryWeighting(layout, weights, left);
        total.tables += attempt.tables;
        if (attempt.won) {
            total.won = true;
            total.moves = std::move(attempt.moves);
        }
        return attempt.sawEverything;
    };
    // A weighting whose try saw every table it could reach would only repeat itself with a larger budget.
    std::array<bool, std::size(kTryOrder)> sawEverything{};
    for (std::uint64_t tryTables : kTryBudgets) {
        for (size_t w = 0; w < std::size(kTryOrder) && !total.won; ++w) {
            if (!sawEverything[w]) sawEverything[w] = spend(kTryOrder[w], tryTables);
        }
    }
    total.sawEverything = std::all_of(sawEverything.begin(), sawEverything.end(), [](bool b) { return b; });
    // Only a deadline or a table limit ends the extra tries early; without either they all run.
    for (int n = 0; n < kExtraTries && !total.won && !total.sawEverything; ++n) {
        if (budget.tables - std::min(budget.tables, total.tables) == 0 || budget.Expired()) break;
        spend(ExtraWeighting(n), kMaxTablesHeld);
    }
    return total;
}

}  // namespace solver
