#include "solver/BeamSearch.h"

#include <algorithm>
#include <array>

#include "solver/HashSet.h"

namespace solver {

void WinPath::Set(std::vector<Move> moves) {
    moves_ = std::move(moves);
    tables_.assign(1, Position::Start(layout_));
    for (const Move& move : moves_) {
        tables_.push_back(tables_.back());
        tables_.back().Apply(layout_, move);
    }
    // A table the path passes twice is found at its last visit, so that a shortcut skips the loop between.
    index_ = TableIndex(tables_.size() * 2);
    for (size_t i = tables_.size(); i-- > 0;) index_.FindOrInsert(tables_[i].Hash(), static_cast<std::uint32_t>(i));
}

void WinPath::Splice(std::vector<Move> path, int step) {
    path.insert(path.end(), moves_.begin() + step, moves_.end());
    Set(std::move(path));
}

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

struct BeamNode {
    Position position;
    std::uint32_t parent;
    Move move;
    std::array<int, Position::kMaxColumns> columnScores;  // the evaluation's parts, to score a move by its columns
    int score;
};

struct Candidate {
    std::uint64_t hash;
    int score;
    std::uint32_t parent;
    Move move;
};

class Beam {
public:
    Beam(const DealLayout& layout, WinPath& win, int start, int width, const Weights& weights, const Budget& budget)
        : layout_(layout), win_(win), start_(start), prefix_(win.moves().begin(), win.moves().begin() + start),
          width_(width), weights_(weights), budget_(budget) {}

    std::uint64_t Run() {
        nodes_.push_back(Scored(win_.TableAt(start_), kNoParent, Move{}));
        seen_.Insert(nodes_[0].position.Hash());
        std::vector<std::uint32_t> layer{0};
        std::vector<Move> moves;
        for (int depth = start_ + 1; !layer.empty() && depth < win_.Bound(); ++depth) {
            for (std::uint32_t at : layer) {
                CandidateMoves(layout_, nodes_[at].position, moves);
                for (const Move& move : moves) {
                    if (!Look(at, move, depth)) return tables_;
                }
            }
            layer = Keep();
        }
        return tables_;
    }

private:
    // False when the pass is over: the budget is spent, or a win was found, which no later table can shorten.
    bool Look(std::uint32_t parent, const Move& move, int depth) {
        if (tables_ >= budget_.tables || ((++tables_ & 255) == 0 && budget_.Expired())) return false;
        Position next = nodes_[parent].position;
        next.Apply(layout_, move);
        std::uint64_t hash = next.Hash();
        if (next.IsWon(layout_)) {
            win_.Set(PathTo(parent, move));
            return false;
        }
        int step = win_.StepOf(next, hash);
        if (step > depth) {
            win_.Splice(PathTo(parent, move), step);
            return true;
        }
        if (depth + MovesStillNeeded(next) >= win_.Bound()) return true;
        const BeamNode& from = nodes_[parent];
        int score = move.kind == Move::Kind::Deal
                        ? Evaluate(layout_, next, weights_)
                        : from.score - from.columnScores[move.from] - from.columnScores[move.to] +
                              ColumnScore(next, move.from, weights_) + ColumnScore(next, move.to, weights_) +
                              (next.RunsCollected() - from.position.RunsCollected()) * weights_.collectedRun;
        candidates_[next.DealsDone()].push_back({hash, score, parent, move});
        return true;
    }

    // At least one move for each row still to deal and for each face-down card that no collected run will
    // uncover (a run's leaving turns at most one card).
    int MovesStillNeeded(const Position& position) const {
        int faceDown = 0;
        for (int column = 0; column < layout_.columnCount(); ++column) faceDown += position.FaceDown(column);
        int runsLeft = layout_.variant().cardCount / layout_.runLength() - position.RunsCollected();
        return std::max(0, faceDown - runsLeft) + layout_.dealCount() - position.DealsDone();
    }

    // The best `width_` candidates of each number of rows dealt that no earlier step has had: tables after a
    // deal look worse than those before it, and would never be kept if they had to compete with them. Only the
    // tables kept go into the seen set, which keeps its look-ups, mostly cache misses, few.
    std::vector<std::uint32_t> Keep() {
        std::vector<std::uint32_t> layer;
        auto byScore = [](const Candidate& a, const Candidate& b) { return a.score > b.score; };
        for (std::vector<Candidate>& candidates : candidates_) {
            // Only the best few are ordered unless many of them were seen before.
            auto sorted = candidates.begin() + std::min<std::ptrdiff_t>(candidates.size(), 2 * width_);
            std::partial_sort(candidates.begin(), sorted, candidates.end(), byScore);
            for (auto at = candidates.begin(); at != sorted; ++at) seen_.Prefetch(at->hash);
            int kept = 0;
            for (auto at = candidates.begin(); at != candidates.end() && kept < width_; ++at) {
                if (at == sorted) std::sort(sorted, candidates.end(), byScore);
                if (!seen_.Insert(at->hash)) continue;
                Position position = nodes_[at->parent].position;
                position.Apply(layout_, at->move);
                ++kept;
                nodes_.push_back(Scored(position, at->parent, at->move));
                layer.push_back(static_cast<std::uint32_t>(nodes_.size() - 1));
            }
            candidates.clear();
        }
        return layer;
    }

    BeamNode Scored(const Position& position, std::uint32_t parent, const Move& move) const {
        BeamNode node{position, parent, move, {}, position.RunsCollected() * weights_.collectedRun};
        for (int column = 0; column < layout_.columnCount(); ++column) {
            node.columnScores[column] = ColumnScore(position, column, weights_);
            node.score += node.columnScores[column];
        }
        return node;
    }

    std::vector<Move> PathTo(std::uint32_t parent, const Move& last) const {
        std::vector<Move> path{last};
        for (std::uint32_t at = parent; nodes_[at].parent != kNoParent; at = nodes_[at].parent) path.push_back(nodes_[at].move);
        path.insert(path.end(), prefix_.rbegin(), prefix_.rend());
        std::reverse(path.begin(), path.end());
        return path;
    }

    const DealLayout& layout_;
    WinPath& win_;
    int start_;
    std::vector<Move> prefix_;
    int width_;
    const Weights& weights_;
    const Budget& budget_;
    std::vector<BeamNode> nodes_;
    // The candidates of a step by the number of rows they have dealt.
    std::array<std::vector<Candidate>, Variant::kMaxStockPiles + 1> candidates_;
    HashSet seen_;
    std::uint64_t tables_ = 0;
};

}  // namespace

std::uint64_t BeamSearch::Run(const DealLayout& layout, WinPath& win, int start, int width, const Weights& weights,
                              const Budget& budget) {
    return Beam(layout, win, start, width, weights, budget).Run();
}

}  // namespace solver
