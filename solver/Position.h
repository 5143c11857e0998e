#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/DealLayout.h"
#include "solver/Move.h"

namespace solver {

// The solver's compact table: the columns back to back in one array of card codes, with their lengths and
// face-down counts, the number of rows dealt and of runs collected. Exactly 128 bytes, so that a search can
// hold millions of them and hash them as plain memory.
class Position {
public:
    static constexpr int kMaxColumns = 10;
    static constexpr int kMaxCards = 104;

    static Position Start(const DealLayout& layout);

    int Length(int column) const { return length_[column]; }
    int FaceDown(int column) const { return faceDown_[column]; }
    std::uint8_t Card(int column, int index) const { return cells_[Offset(column) + index]; }
    // The column's cards bottom first; valid until the position changes.
    const std::uint8_t* Cards(int column) const { return cells_.data() + Offset(column); }
    std::uint8_t Top(int column) const { return Card(column, length_[column] - 1); }
    int DealsDone() const { return dealsDone_; }
    int RunsCollected() const { return runsCollected_; }
    bool IsWon(const DealLayout& layout) const;
    bool CanDeal(const DealLayout& layout) const { return dealsDone_ < layout.dealCount(); }

    // Index of the lowest card of the one-suit descending face-up run at the top (Length when empty).
    int RunStart(int column) const;
    // The game's pick-up and placement tests together.
    bool IsLegal(const DealLayout& layout, const Move& move) const;

    // Every legal move, the stock deal last.
    void LegalMoves(const DealLayout& layout, std::vector<Move>& moves) const;

    // Plays a legal move: turns the uncovered card, then collects every completed run, column by column.
    void Apply(const DealLayout& layout, const Move& move);

    std::uint64_t Hash() const;
    // Equal for tables that differ only in the order of their columns, which stops mattering once the stock is
    // empty.
    std::uint64_t HashIgnoringColumnOrder() const;
    // Which cards are still face down, ignoring how the face-up ones are arranged.
    std::uint64_t Shape() const;
    bool operator==(const Position&) const = default;

private:
    int Offset(int column) const;
    void Insert(int column, const std::uint8_t* cards, int count);
    void Erase(int column, int index, int count);
    void TurnUncovered(int column);
    void CollectRuns(const DealLayout& layout, int firstColumn, int endColumn);

    std::array<std::uint8_t, kMaxCards> cells_{};  // unused cells stay zero so that equal tables hash equal
    std::array<std::uint8_t, kMaxColumns> length_{};
    std::array<std::uint8_t, kMaxColumns> faceDown_{};
    std::uint8_t dealsDone_ = 0;
    std::uint8_t runsCollected_ = 0;
    std::array<std::uint8_t, 2> padding_{};
};

static_assert(sizeof(Position) == 128);

}  // namespace solver
