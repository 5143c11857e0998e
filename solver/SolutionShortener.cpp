#include "solver/SolutionShortener.h"

#include <algorithm>
#include <array>

#include "solver/HashSet.h"
#include "solver/Heuristics.h"
#include "solver/Position.h"
#include "solver/TableIndex.h"

namespace solver {

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
constexpr int kFirstWidth = 32;
// Narrow beams often find nothing where wider ones still do; from this width on, two passes in a row that
// shorten nothing end the shortening.
constexpr int kWidthCountedInVain = 256;
constexpr int kPassesInVain = 2;
// The widest beams of four-suit deals hold about 250 MB of tables.
constexpr int kMaxWidth = 2048;
constexpr Weights kBeamWeights{.faceDownCard = 40, .suitedPair = 30};

// The win being shortened, with the table before each of its moves, found by hash.
class Win {
public:
    Win(const DealLayout& layout, std::vector<Move> moves) : layout_(layout) { Set(std::move(moves)); }

    void Set(std::vector<Move> moves) {
        moves_ = std::move(moves);
        tables_.assign(1, Position::Start(layout_));
        for (const Move& move : moves_) {
            tables_.push_back(tables_.back());
            tables_.back().Apply(layout_, move);
        }
        // A table the win passes twice is found at its last visit, so that a shortcut skips the loop between.
        index_ = TableIndex(tables_.size() * 2);
        for (size_t i = tables_.size(); i-- > 0;) index_.FindOrInsert(tables_[i].Hash(), static_cast<std::uint32_t>(i));
    }

    const std::vector<Move>& moves() const { return moves_; }
    int Length() const { return static_cast<int>(moves_.size()); }
    // The table before move `step`, or after the last move for the length.
    const Position& TableAt(int step) const { return tables_[step]; }

    // Where the win passes through this table, or -1.
    int StepOf(const Position& position, std::uint64_t hash) const {
        std::uint32_t step = index_.Find(hash);
        return step != TableIndex::kAbsent && tables_[step] == position ? static_cast<int>(step) : -1;
    }

    // Takes `path` to the win's table at `step` and the win's own moves from there.
    void Splice(std::vector<Move> path, int step) {
        path.insert(path.end(), moves_.begin() + step, moves_.end());
        Set(std::move(path));
    }

private:
    const DealLayout& layout_;
    std::vector<Move> moves_;
    std::vector<Position> tables_;
    TableIndex index_;
};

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
    // A beam from the win's table before move `start`, which keeps the win's moves up to there.
    Beam(const DealLayout& layout, Win& win, int start, int width, const Budget& budget)
        : layout_(layout), win_(win), start_(start), prefix_(win.moves().begin(), win.moves().begin() + start),
          width_(width), budget_(budget) {}

    // Returns the tables generated.
    std::uint64_t Run() {
        nodes_.push_back(Scored(win_.TableAt(start_), kNoParent, Move{}));
        seen_.Insert(nodes_[0].position.Hash());
        std::vector<std::uint32_t> layer{0};
        std::vector<Move> moves;
        for (int depth = start_ + 1; !layer.empty() && depth < win_.Length(); ++depth) {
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
        if (depth + MovesStillNeeded(next) >= win_.Length()) return true;
        const BeamNode& from = nodes_[parent];
        int score = move.kind == Move::Kind::Deal
                        ? Evaluate(layout_, next, kBeamWeights)
                        : from.score - from.columnScores[move.from] - from.columnScores[move.to] +
                              ColumnScore(next, move.from, kBeamWeights) + ColumnScore(next, move.to, kBeamWeights) +
                              (next.RunsCollected() - from.position.RunsCollected()) * kBeamWeights.collectedRun;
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
                Position position = nodes_[at->parent].position;
                position.Apply(layout_, at->move);
                if (!seen_.Insert(at->hash)) continue;
                ++kept;
                nodes_.push_back(Scored(position, at->parent, at->move));
                layer.push_back(static_cast<std::uint32_t>(nodes_.size() - 1));
            }
            candidates.clear();
        }
        return layer;
    }

    BeamNode Scored(const Position& position, std::uint32_t parent, const Move& move) const {
        BeamNode node{position, parent, move, {}, position.RunsCollected() * kBeamWeights.collectedRun};
        for (int column = 0; column < layout_.columnCount(); ++column) {
            node.columnScores[column] = ColumnScore(position, column, kBeamWeights);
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
    Win& win_;
    int start_;
    std::vector<Move> prefix_;
    int width_;
    const Budget& budget_;
    std::vector<BeamNode> nodes_;
    // The candidates of a step by the number of rows they have dealt.
    std::array<std::vector<Candidate>, Variant::kMaxStockPiles + 1> candidates_;
    HashSet seen_;
    std::uint64_t tables_ = 0;
};

}  // namespace

std::vector<Move> SolutionShortener::CutDetours(const DealLayout& layout, const std::vector<Move>& moves,
                                                const Budget& budget) {
    std::vector<Move> current = moves;
    while (!budget.Expired()) {
        Win win(layout, current);
        std::vector<Move> shorter, legal;
        for (int at = 0; at < win.Length();) {
            int reach = at + 1;
            Move best = current[at];
            win.TableAt(at).LegalMoves(layout, legal);
            for (const Move& move : legal) {
                Position next = win.TableAt(at);
                next.Apply(layout, move);
                int step = win.StepOf(next, next.Hash());
                if (step > reach) {
                    reach = step;
                    best = move;
                }
            }
            shorter.push_back(best);
            at = reach;
        }
        if (shorter.size() == current.size()) break;
        current = std::move(shorter);
    }
    return current;
}

SolutionShortener::Result SolutionShortener::Shorten(const DealLayout& layout, std::vector<Move> moves,
                                                    const Budget& budget) {
    Win win(layout, CutDetours(layout, moves, budget));
    std::uint64_t used = 0;
    int passesInVain = 0;
    for (int width = kFirstWidth; width <= kMaxWidth && passesInVain < kPassesInVain && used < budget.tables &&
                                  !budget.Expired();
         width *= 2) {
        int before = win.Length();
        // From the start, then from just after each deal of the win as this width found it: the later beams
        // spend all their width on the later phases.
        std::vector<int> starts{0};
        for (int step = 0; step + 1 < win.Length(); ++step) {
            if (win.moves()[step].kind == Move::Kind::Deal) starts.push_back(step + 1);
        }
        for (int start : starts) {
            if (start >= win.Length()) continue;
            used += Beam(layout, win, start, width, budget.Within(used, Budget::kNoTableLimit)).Run();
        }
        if (width >= kWidthCountedInVain) passesInVain = win.Length() < before ? 0 : passesInVain + 1;
    }
    return Result{CutDetours(layout, win.moves(), budget), used};
}

}  // namespace solver
