#include "solver/WinSearch.h"

#include <algorithm>
#include <array>
#include <deque>
#include <queue>

#include "solver/BeamSearch.h"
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

// Each weighting leads the search to other tables, and a deal that is hard under one is often easy under
// another; so every weighting gets a short try before any gets a long one. Found by trying them on
// four-suit deals.
constexpr Weights kTryOrder[] = {
    {.faceDownCard = 40, .suitedPair = 30},
    {.brokenPair = 30, .suitedPair = 30},
    {.faceDownCard = 50, .suitedPair = 30},
};
// A hard deal is usually won by one try of many rather than by a long one, so each round tries every weighting
// under several orders of equal-looking tables before the next round's longer tries.
constexpr std::uint64_t kTryBudgets[] = {100000, 300000, WinSearch::kMaxTablesHeld};
constexpr std::uint32_t kSeedsPerRound = 16;

// Most deals are won by the phased tries at once; of those that are not, most fall to a beam, which finds
// other wins. So after the first million tables of tries, and again whenever the tries have taken twice as
// many, one beam of each weighting runs, twice as wide as the last, up to the width of about 500 MB.
constexpr std::uint64_t kTriesBeforeTheFirstBeams = 1000000;
constexpr int kFirstBeamWidth = 500;
constexpr int kWidestBeam = 2000;
constexpr Weights kBeamWeightings[] = {{.faceDownCard = 40, .suitedPair = 30}, {}};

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
    PhasedSearch(const DealLayout& layout, const Weights& weights, std::uint32_t seed, const Budget& budget,
                 int phaseNodes, int dealChoices)
        : layout_(layout), weights_(weights), seed_(seed), budget_(budget), phaseNodes_(phaseNodes),
          dealChoices_(dealChoices) {}

    WinSearch::Result Run() {
        Position start = Position::Start(layout_);
        seen_.FindOrInsert(start.Hash(), 0);
        nodes_.push_back(Node{start, kNoParent, Move{}, Evaluate(layout_, start, weights_), 0});
        WinSearch::Result result;
        // A table won already is its own win, in no move.
        if (start.IsWon(layout_)) winner_ = 0;
        if (winner_ != kNoParent || Phase(0)) {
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
        std::priority_queue<std::pair<std::int64_t, std::uint32_t>> open;
        open.push({Key(root), root});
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
                open.push({Key(child), child});
            }
        }
        if (!nodes_[root].position.CanDeal(layout_)) return false;
        auto better = [&](std::uint32_t a, std::uint32_t b) { return Key(a) > Key(b); };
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
        int score;
    };

    // The ranking of a table, ties broken by an order of the nodes that the try's seed shuffles: the order in
    // which equal-looking tables are looked at decides more deals than any weighting, so tries differ in it.
    std::int64_t Key(std::uint32_t node) const {
        std::uint32_t tie = node;
        if (seed_ != 0) {
            tie = (tie ^ seed_) * 0x9E3779B1u;
            tie ^= tie >> 15;
            tie *= 0x85EBCA77u;
            tie ^= tie >> 13;
        }
        return std::int64_t{nodes_[node].score} * (std::int64_t{1} << 32) + tie;
    }

    Child Make(std::uint32_t parent, const Move& move) const {
        Child child{nodes_[parent].position, 0, move, 0};
        child.position.Apply(layout_, move);
        child.hash = child.position.Hash();
        child.score = Evaluate(layout_, child.position, weights_);
        return child;
    }

    // The tables one move away without dealing. Their look-ups in the seen set are mostly cache misses, so
    // all their slots are fetched before the first look-up, letting the waits overlap.
    // A move changes two columns, so a child's score is its parent's with those two scored again.
    void Expand(std::uint32_t parent, const std::vector<Move>& moves) {
        children_.clear();
        const Node& from = nodes_[parent];
        std::array<int, Position::kMaxColumns> columnScores{};
        for (int column = 0; column < layout_.columnCount(); ++column) {
            columnScores[column] = ColumnScore(from.position, column, weights_);
        }
        for (const Move& move : moves) {
            if (move.kind == Move::Kind::Deal) continue;
            Child& child = children_.emplace_back(Child{from.position, 0, move, 0});
            child.position.Apply(layout_, move);
            child.hash = child.position.Hash();
            seen_.Prefetch(child.hash);
            child.score = from.score - columnScores[move.from] - columnScores[move.to] +
                          ColumnScore(child.position, move.from, weights_) +
                          ColumnScore(child.position, move.to, weights_) +
                          (child.position.RunsCollected() - from.position.RunsCollected()) * weights_.collectedRun;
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
        nodes_.push_back(Node{child.position, parent, child.move, child.score, depth});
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
    std::uint32_t seed_;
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
WinSearch::Result TryWeighting(const DealLayout& layout, const Weights& weights, std::uint32_t seed,
                               const Budget& budget) {
    WinSearch::Result attempt;
    int phaseNodes = kFirstPhaseNodes, dealChoices = kFirstDealChoices;
    for (int round = 0; round < kRounds; ++round) {
        // A search may pass its budget by the tables of one expansion.
        Budget left = budget.Within(attempt.tables, Budget::kNoTableLimit);
        if (left.tables == 0 || left.Expired()) return attempt;
        WinSearch::Result result = PhasedSearch(layout, weights, seed, left, phaseNodes, dealChoices).Run();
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

}  // namespace

WinSearch::Result WinSearch::Run(const DealLayout& layout, const Budget& budget) {
    Result total;
    // A weighting whose try saw every table it could reach would only repeat itself with a larger budget.
    std::array<bool, std::size(kTryOrder)> sawEverything{};
    std::uint64_t triedTables = 0, beamsAfter = kTriesBeforeTheFirstBeams;
    int beamWidth = kFirstBeamWidth;
    for (std::uint64_t tryTables : kTryBudgets) {
        for (std::uint32_t seed = 0; seed < kSeedsPerRound; ++seed) {
            for (size_t w = 0; w < std::size(kTryOrder); ++w) {
                if (sawEverything[w]) continue;
                if (triedTables >= beamsAfter && beamWidth <= kWidestBeam) {
                    for (const Weights& weights : kBeamWeightings) {
                        Budget left = budget.Within(total.tables, Budget::kNoTableLimit);
                        if (left.tables == 0 || left.Expired()) return total;
                        WinPath win(layout, {});
                        total.tables += BeamSearch::Run(layout, win, 0, beamWidth, weights, left);
                        if (win.Known()) {
                            total.won = true;
                            total.moves = win.moves();
                            return total;
                        }
                    }
                    beamsAfter *= 2;
                    beamWidth *= 2;
                }
                Budget left = budget.Within(total.tables, tryTables);
                if (left.tables == 0 || left.Expired()) return total;
                Result attempt = TryWeighting(layout, kTryOrder[w], seed, left);
                total.tables += attempt.tables;
                triedTables += attempt.tables;
                if (attempt.won) {
                    total.won = true;
                    total.moves = std::move(attempt.moves);
                    return total;
                }
                sawEverything[w] = attempt.sawEverything;
            }
        }
    }
    total.sawEverything = std::all_of(sawEverything.begin(), sawEverything.end(), [](bool b) { return b; });
    return total;
}

}  // namespace solver
