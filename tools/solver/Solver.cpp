#include "tools/solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <queue>

#include "tools/solver/SolutionShortener.h"

namespace solver {

namespace {

// Open-addressing set of position hashes; a 64-bit hash makes a false "seen" vanishingly rare, and a solution
// is replayed afterwards anyway.
class HashSet {
public:
    HashSet() : slots_(1 << 16, 0) {}

    bool Insert(std::uint64_t hash) {
        if (hash == 0) hash = 1;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        if (!Place(slots_, hash)) return false;
        ++count_;
        return true;
    }

private:
    static bool Place(std::vector<std::uint64_t>& slots, std::uint64_t hash) {
        size_t mask = slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots[i] == hash) return false;
            if (slots[i] == 0) {
                slots[i] = hash;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<std::uint64_t> bigger(slots_.size() * 2, 0);
        for (std::uint64_t hash : slots_) {
            if (hash != 0) Place(bigger, hash);
        }
        slots_.swap(bigger);
    }

    std::vector<std::uint64_t> slots_;
    size_t count_ = 0;
};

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

// Weights of the table evaluation, found by trying them on four-suit deals.
constexpr int kCollectedRun = 400;
constexpr int kEmptyColumn = 60;
constexpr int kFaceDownCard = 25;
constexpr int kBrokenPair = 20;     // a face-up card not one rank below the one it lies on
constexpr int kSuitedPair = 15;     // one rank below and of the same suit: part of a movable run
constexpr int kUnsuitedPair = 5;    // one rank below in another suit: ordered, but not movable together

}  // namespace

void Solver::CandidateMoves(const DealLayout& layout, const Position& position, std::vector<Move>& moves) {
    moves.clear();
    int columns = layout.columnCount();
    int firstEmpty = -1;
    for (int column = 0; column < columns; ++column) {
        if (position.Length(column) == 0) {
            firstEmpty = column;
            break;
        }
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
            for (int to = 0; to < columns; ++to) {
                if (to == from || position.Length(to) == 0) continue;
                std::uint8_t top = position.Top(to);
                if (DealLayout::RankOf(top) != rank + 1) continue;
                if (restsOnPredecessor && DealLayout::SuitOf(top) != DealLayout::SuitOf(card)) continue;
                moves.push_back(Move::Transfer(from, index, to));
            }
            // Any empty column is as good as another; a whole column moved into one changes nothing.
            if (firstEmpty >= 0 && index == runStart && index > 0) moves.push_back(Move::Transfer(from, index, firstEmpty));
        }
    }
    if (position.CanDeal(layout)) moves.push_back(Move::Deal(layout.StockPileOfDeal(position.DealsDone())));
}

int Solver::Evaluate(const DealLayout& layout, const Position& position) {
    int score = position.RunsCollected() * kCollectedRun;
    for (int column = 0; column < layout.columnCount(); ++column) {
        int length = position.Length(column);
        if (length == 0) {
            score += kEmptyColumn;
            continue;
        }
        int faceDown = position.FaceDown(column);
        score -= faceDown * kFaceDownCard;
        const std::uint8_t* cards = position.Cards(column);
        for (int i = faceDown + 1; i < length; ++i) {
            std::uint8_t lower = cards[i - 1];
            std::uint8_t upper = cards[i];
            if (DealLayout::RankOf(lower) != DealLayout::RankOf(upper) + 1) {
                score -= kBrokenPair;
            } else if (DealLayout::SuitOf(lower) == DealLayout::SuitOf(upper)) {
                score += kSuitedPair;
            } else {
                score += kUnsuitedPair;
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
    PhasedSearch(const DealLayout& layout, const SolveLimits& limits, int phaseNodes, int dealChoices)
        : layout_(layout), limits_(limits), phaseNodes_(phaseNodes), dealChoices_(dealChoices) {}

    SolveResult Run() {
        Position start = Position::Start(layout_);
        seen_.Insert(start.Hash());
        nodes_.push_back(Node{start, kNoParent, Move{}, Solver::Evaluate(layout_, start)});
        SolveResult result;
        if (Phase(0)) {
            result.solved = true;
            for (std::uint32_t at = winner_; nodes_[at].parent != kNoParent; at = nodes_[at].parent) {
                result.moves.push_back(nodes_[at].move);
            }
            std::reverse(result.moves.begin(), result.moves.end());
        }
        result.nodes = nodes_.size();
        result.seconds = Elapsed();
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
            for (const Move& move : moves) {
                if (move.kind == Move::Kind::Deal) continue;
                std::uint32_t child = Add(current, move);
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

    // Stores the table after the move unless it was reached before; returns its node or kNoParent.
    std::uint32_t Add(std::uint32_t parent, const Move& move) {
        Position next = nodes_[parent].position;
        next.Apply(layout_, move);
        if (!seen_.Insert(next.Hash())) return kNoParent;
        nodes_.push_back(Node{next, parent, move, Solver::Evaluate(layout_, next)});
        return static_cast<std::uint32_t>(nodes_.size() - 1);
    }

    bool OutOfBudget() {
        if (nodes_.size() >= limits_.nodes) return true;
        if (limits_.seconds <= 0 || (++checks_ & 255) != 0) return timedOut_;
        timedOut_ = Elapsed() > limits_.seconds;
        return timedOut_;
    }

    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

    using Clock = std::chrono::steady_clock;
    const DealLayout& layout_;
    SolveLimits limits_;
    int phaseNodes_;
    int dealChoices_;
    Clock::time_point started_ = Clock::now();
    std::deque<Node> nodes_;  // grows without moving what it holds, so memory never holds two copies
    HashSet seen_;
    std::uint32_t winner_ = kNoParent;
    std::uint64_t checks_ = 0;
    bool timedOut_ = false;
};

}  // namespace

SolveResult Solver::Solve(const DealLayout& layout) const {
    // Easy deals are solved by a narrow search at once; a failed narrow search is retried wider while the
    // budget lasts.
    SolveResult total;
    int phaseNodes = kFirstPhaseNodes, dealChoices = kFirstDealChoices;
    auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        SolveLimits left = limits_;
        left.nodes = limits_.nodes - std::min(limits_.nodes, total.nodes);
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (limits_.seconds > 0) left.seconds = limits_.seconds - spent;
        if (left.nodes == 0 || (limits_.seconds > 0 && left.seconds <= 0)) break;
        SolveResult result = PhasedSearch(layout, left, phaseNodes, dealChoices).Run();
        total.nodes += result.nodes;
        if (result.solved) {
            total.solved = true;
            total.moves = SolutionShortener::Shorten(layout, result.moves);
            break;
        }
        phaseNodes *= 4;
        dealChoices += 1;
    }
    total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return total;
}

}  // namespace solver
