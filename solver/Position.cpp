/*
 * Keeps the columns back to back in one array of cells, so a column is found by summing the
 * lengths before it. Apply changes the table through Insert and Erase, which shift the cells of
 * all later columns, then turns uncovered cards and collects complete runs. It does not check the
 * move; IsLegal and LegalMoves do that. Hash reads the raw bytes of the object, so cells past the
 * last card have to stay zero for equal tables to hash alike.
 */
#include "solver/Position.h"

#include <algorithm>
#include <cstring>

namespace solver {

namespace {

// True when `upper`, the card nearer the top, is one rank below `lower` in the same suit: codes 21
// and 20 continue, 21 and 36 do not.
bool Continues(std::uint8_t lower, std::uint8_t upper) {
    return DealLayout::SuitOf(lower) == DealLayout::SuitOf(upper) &&
           DealLayout::RankOf(lower) == DealLayout::RankOf(upper) + 1;
}

std::uint64_t MixIn(std::uint64_t hash, std::uint64_t word) {
    hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 31);
}

}  // namespace

Position Position::Start(const DealLayout& layout) {
    Position position;
    int offset = 0;
    for (int column = 0; column < layout.columnCount(); ++column) {
        const auto& cards = layout.Column(column);
        std::copy(cards.begin(), cards.end(), position.cells_.begin() + offset);
        offset += static_cast<int>(cards.size());
        position.length_[column] = static_cast<std::uint8_t>(cards.size());
        position.faceDown_[column] = static_cast<std::uint8_t>(layout.FaceDown(column));
    }
    position.dealsDone_ = static_cast<std::uint8_t>(layout.DealsDone());
    position.runsCollected_ = static_cast<std::uint8_t>(layout.RunsCollected());
    // A table taken while a complete run still lies in a column: the rules collect it after the next move.
    position.CollectRuns(layout, 0, layout.columnCount());
    return position;
}

bool Position::IsWon(const DealLayout& layout) const {
    return runsCollected_ * layout.runLength() == layout.variant().cardCount;
}

int Position::Offset(int column) const {
    // Sums the lengths of the columns before this one eight at a time: a multiplication adds up the bytes of a
    // word into its top byte, and no partial sum can carry, since they never reach 256 cards.
    auto sumOfBytes = [](std::uint64_t word) { return static_cast<int>((word * 0x0101010101010101ull) >> 56); };
    // Keeps the lengths of the first `count` columns: 2 gives the mask 0xFFFF, columns 0 and 1.
    // This relies on little-endian byte order. Eight or more is handled apart because shifting a
    // 64-bit value by 64 is undefined.
    auto firstBytes = [](int count) { return count >= 8 ? ~0ull : (1ull << (8 * count)) - 1; };
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, length_.data(), 8);
    std::memcpy(&high, length_.data() + 8, kMaxColumns - 8);
    int offset = sumOfBytes(low & firstBytes(column));
    if (column > 8) offset += sumOfBytes(high & firstBytes(column - 8));
    return offset;
}

int Position::RunStart(int column) const {
    int length = length_[column];
    if (length == 0) return 0;
    const std::uint8_t* cards = cells_.data() + Offset(column);
    // The walk down stops at the lowest face-up card, so a hidden card is not counted into the run
    // even if it would fit.
    int start = length - 1;
    while (start > faceDown_[column] && Continues(cards[start - 1], cards[start])) --start;
    return start;
}

bool Position::IsLegal(const DealLayout& layout, const Move& move) const {
    if (move.kind == Move::Kind::Deal) return CanDeal(layout) && move.from == layout.StockPileOfDeal(dealsDone_);
    int columns = layout.columnCount();
    if (move.from >= columns || move.to >= columns || move.from == move.to) return false;
    // Only a tail of the column's top run may move, so any index from RunStart to the top card
    // will do.
    if (move.index >= length_[move.from] || move.index < RunStart(move.from)) return false;
    if (length_[move.to] == 0) return true;
    return DealLayout::RankOf(Top(move.to)) == DealLayout::RankOf(Card(move.from, move.index)) + 1;
}

// Lists a transfer to each empty column separately and keeps moves that merely swap equal places,
// which CandidateMoves drops.
void Position::LegalMoves(const DealLayout& layout, std::vector<Move>& moves) const {
    moves.clear();
    for (int from = 0; from < layout.columnCount(); ++from) {
        for (int index = RunStart(from); index < Length(from); ++index) {
            for (int to = 0; to < layout.columnCount(); ++to) {
                Move move = Move::Transfer(from, index, to);
                if (IsLegal(layout, move)) moves.push_back(move);
            }
        }
    }
    if (CanDeal(layout)) moves.push_back(Move::Deal(layout.StockPileOfDeal(dealsDone_)));
}

// `cards` must not point into cells_, because the shift could overwrite them before they are
// copied. The length changes last, since both offsets are computed from the old lengths.
void Position::Insert(int column, const std::uint8_t* cards, int count) {
    int end = Offset(column) + length_[column];
    int total = Offset(kMaxColumns);
    std::memmove(cells_.data() + end + count, cells_.data() + end, total - end);
    std::memcpy(cells_.data() + end, cards, count);
    length_[column] = static_cast<std::uint8_t>(length_[column] + count);
}

void Position::Erase(int column, int index, int count) {
    int begin = Offset(column) + index;
    int total = Offset(kMaxColumns);
    std::memmove(cells_.data() + begin, cells_.data() + begin + count, total - begin - count);
    // Clears the cells freed at the end: with 50 cards in all and 3 erased, cells 47 to 49 become
    // zero. Without this, old cards left there would change Hash.
    std::memset(cells_.data() + total - count, 0, count);
    length_[column] = static_cast<std::uint8_t>(length_[column] - count);
}

// Has to run after Erase: only when no face-up card is left does the face-down count equal the
// length, and the new top card is then turned.
void Position::TurnUncovered(int column) {
    if (length_[column] > 0 && faceDown_[column] == length_[column]) --faceDown_[column];
}

void Position::Apply(const DealLayout& layout, const Move& move) {
    if (move.kind == Move::Kind::Deal) {
        // Takes the row of the current deal and then advances the count, so a row must still be
        // left.
        const auto& row = layout.StockRow(dealsDone_++);
        for (int column = 0; column < layout.columnCount(); ++column) Insert(column, &row[column], 1);
    } else {
        // The run is copied out first because Erase closes the gap over it, and Insert then finds
        // its place from the updated lengths.
        std::array<std::uint8_t, kMaxCards> moving;
        int count = length_[move.from] - move.index;
        std::memcpy(moving.data(), cells_.data() + Offset(move.from) + move.index, count);
        Erase(move.from, move.index, count);
        TurnUncovered(move.from);
        Insert(move.to, moving.data(), count);
        // Only the column that received cards can hold a new complete run: the source is left with a single
        // turned card or with part of a run that could not have been complete before.
        CollectRuns(layout, move.to, move.to + 1);
        return;
    }
    CollectRuns(layout, 0, layout.columnCount());
}

void Position::CollectRuns(const DealLayout& layout, int firstColumn, int endColumn) {
    // Removing a run is announced as a move of its own, so the table is checked again until nothing changes.
    int runLength = layout.runLength();
    bool collected = true;
    while (collected) {
        collected = false;
        for (int column = firstColumn; column < endColumn; ++column) {
            int length = length_[column];
            // A complete run ends in the lowest rank, so this cheap test spares most columns the
            // walk in RunStart.
            if (length < runLength || DealLayout::RankOf(Top(column)) != layout.lowestRank()) continue;
            if (length - RunStart(column) < runLength) continue;
            // Takes only the top runLength cards: with 20 cards and runs of 13, indexes 7 to 19
            // go.
            Erase(column, length - runLength, runLength);
            TurnUncovered(column);
            ++runsCollected_;
            collected = true;
        }
    }
}

// Sums up the runs collected and, column by column, the face-down count, with 64 added for an
// empty column. The face-up cards do not enter, so different tables can share a shape.
std::uint64_t Position::Shape() const {
    std::uint64_t shape = runsCollected_;
    for (int column = 0; column < kMaxColumns; ++column) shape = shape * 131 + faceDown_[column] + (length_[column] == 0 ? 64 : 0);
    return shape;
}

std::uint64_t Position::Hash() const {
    // Copies the whole object, so column order counts. Its size must be a multiple of 16, as the
    // loop below reads words in pairs.
    std::array<std::uint64_t, sizeof(Position) / 8> words;
    std::memcpy(words.data(), this, sizeof(Position));
    // Pairs of words are folded by independent 128-bit products, so they run side by side, then mixed once.
    constexpr std::uint64_t kSeeds[] = {0xA0761D6478BD642Full, 0xE7037ED1A0B428DBull, 0x8EBC6AF09C88C6E3ull,
                                        0x589965CC75374CC3ull};
    std::uint64_t hash = 0;
    for (size_t i = 0; i < words.size(); i += 2) {
        // The seeds repeat every four pairs; the term with i keeps equal words in pairs 0 and 4
        // from giving the same product.
        unsigned __int128 product = static_cast<unsigned __int128>(words[i] ^ kSeeds[(i / 2) % 4]) *
                                    (words[i + 1] ^ kSeeds[(i / 2 + 1) % 4] ^ (i * 0x9E3779B97F4A7C15ull));
        hash += static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }
    return MixIn(hash, 0);
}

std::uint64_t Position::HashIgnoringColumnOrder() const {
    std::array<std::uint64_t, kMaxColumns> columns;
    for (int column = 0; column < kMaxColumns; ++column) {
        std::uint64_t hash = MixIn(0x9E3779B97F4A7C15ull, faceDown_[column]);
        for (int i = 0; i < length_[column]; ++i) hash = MixIn(hash, Card(column, i));
        columns[column] = hash;
    }
    // Sorting the column hashes removes the column order; each hash already covers its column's
    // face-down count and its cards in order.
    std::sort(columns.begin(), columns.end());
    // Both counts are bytes, so they cannot overlap: 5 deals and 2 runs give 1282.
    std::uint64_t hash = MixIn(0x9E3779B97F4A7C15ull, dealsDone_ * 256 + runsCollected_);
    for (std::uint64_t column : columns) hash = MixIn(hash, column);
    return hash;
}

}  // namespace solver
