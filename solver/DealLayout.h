#pragma once

#include <cstdint>
#include <vector>

#include "solver/Deck.h"
#include "solver/TableSnapshot.h"
#include "solver/Variant.h"

namespace solver {

// What a search needs to know of a table beyond its columns: the columns it starts from and the rows the stock
// will deal, in the order of the game's deal sequences. Cards are held as compact codes (suit * 16 + rank),
// since two cards of the same rank and suit play the same.
class DealLayout {
public:
    // The table right after the deal.
    DealLayout(const Variant& variant, const Deck& deck);
    // A table in play; it must have no Problem.
    DealLayout(const Variant& variant, const TableSnapshot& table);

    static std::uint8_t Code(int suit, int rank) { return static_cast<std::uint8_t>(suit * 16 + rank); }
    static int RankOf(std::uint8_t code) { return code & 15; }
    static int SuitOf(std::uint8_t code) { return code >> 4; }

    const Variant& variant() const { return variant_; }
    int columnCount() const { return variant_.columnCount; }
    int lowestRank() const { return variant_.lowestRank; }
    int runLength() const { return variant_.RunLength(); }
    int dealCount() const { return variant_.stockPileCount; }

    // The starting table: column contents bottom first, how many of them lie face down, rows already dealt
    // and runs already collected.
    const std::vector<std::uint8_t>& Column(int column) const { return columns_[column]; }
    int FaceDown(int column) const { return faceDown_[column]; }
    int DealsDone() const { return dealsDone_; }
    int RunsCollected() const { return runsCollected_; }
    // The row of the n-th stock deal of the game (0 first), one code per column in column order.
    const std::vector<std::uint8_t>& StockRow(int deal) const { return stockRows_[deal]; }
    // The stock pile the n-th deal takes its row from: the highest pile that still has cards.
    int StockPileOfDeal(int deal) const { return variant_.LastStockId() - deal; }

private:
    Variant variant_;
    std::vector<std::vector<std::uint8_t>> columns_;
    std::vector<int> faceDown_;
    std::vector<std::vector<std::uint8_t>> stockRows_;
    int dealsDone_ = 0;
    int runsCollected_ = 0;
};

}  // namespace solver
