#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace solver {

// The table of one playable mode: deck, pile ids and how the deck is dealt. Pile ids are the game's own, so
// recorded moves name the same piles the game replays them on.
struct Variant {
    static constexpr int kMaxStockPiles = 5;

    std::string name;                 // "spider1", ..., "zandor2"
    int difficulty = 0;               // the game's difficulty number: 1, 2, 4, 10, 11
    int cardCount = 0;                // 104 or 48
    int columnCount = 0;              // tableau piles 0 .. columnCount-1
    int firstFoundationId = 0;
    int foundationCount = 8;
    int firstStockId = 0;             // the deal pile; stock piles run from here to the last pile
    int stockPileCount = 0;
    int dealPasses = 5;               // rows dealt to every column at the start
    int extraCardColumns = 0;         // columns 0 .. extraCardColumns-1 get one card more
    int lowestRank = 1;               // a completed run goes from King down to this rank
    int blockSize = 0;                // ids are read in blocks; each quarter of a block has one suit
    std::array<int, 4> families{};    // suit of each quarter of a block

    int RunLength() const { return 14 - lowestRank; }
    int RankOf(int cardId) const;
    int SuitOf(int cardId) const;
    int LastStockId() const { return firstStockId + stockPileCount - 1; }
    int PileCount() const { return firstStockId + stockPileCount; }

    static std::optional<Variant> Named(std::string_view name);
    // The variant the game plays under a difficulty number.
    static std::optional<Variant> OfDifficulty(int difficulty);
    static const std::array<std::string_view, 5>& Names();
};

}  // namespace solver
