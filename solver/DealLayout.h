#pragma once

#include <cstdint>
#include <vector>

#include "solver/Deck.h"
#include "solver/Variant.h"

namespace solver {

// Where each card of a deck order lands: the initial columns and the rows the stock will deal, in the order
// of the game's deal sequences. Cards are held as compact codes (suit * 16 + rank), since two cards of the
// same rank and suit play the same.
class DealLayout {
public:
    DealLayout(const Variant& variant, const Deck& deck);

    static std::uint8_t Code(int suit, int rank) { return static_cast<std::uint8_t>(suit * 16 + rank); }
    static int RankOf(std::uint8_t code) { return code & 15; }
    static int SuitOf(std::uint8_t code) { return code >> 4; }

    const Variant& variant() const { return variant_; }
    int columnCount() const { return variant_.columnCount; }
    int lowestRank() const { return variant_.lowestRank; }
    int runLength() const { return variant_.RunLength(); }
    int dealCount() const { return variant_.stockPileCount; }

    // Column contents bottom first; all face down except the top card.
    const std::vector<std::uint8_t>& Column(int column) const { return columns_[column]; }
    // The row of the n-th stock deal (0 first), one code per column in column order.
    const std::vector<std::uint8_t>& StockRow(int deal) const { return stockRows_[deal]; }
    // The stock pile the n-th deal takes its row from: the highest pile that still has cards.
    int StockPileOfDeal(int deal) const { return variant_.LastStockId() - deal; }

private:
    Variant variant_;
    std::vector<std::vector<std::uint8_t>> columns_;
    std::vector<std::vector<std::uint8_t>> stockRows_;
};

}  // namespace solver
