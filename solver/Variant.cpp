/*
 * Describes each playable mode as a set of numbers and decodes card ids by arithmetic alone, with
 * no table of cards. Named picks a builder and the suits, and OfDifficulty searches by trying each
 * entry of Names.
 */
#include "solver/Variant.h"

namespace solver {

namespace {

// The counts must use up the deck: 5 x 10 + 4 cards in columns and 5 x 10 in stock make 104.
// Foundations take ids 10 to 17, so stock starts at 18.
Variant Spider(std::string name, int difficulty, std::array<int, 4> families) {
    Variant v;
    v.name = std::move(name);
    v.difficulty = difficulty;
    v.cardCount = 104;
    v.columnCount = 10;
    v.firstFoundationId = 10;
    v.firstStockId = 18;
    v.stockPileCount = 5;
    v.extraCardColumns = 4;
    v.lowestRank = 1;
    v.blockSize = 52;
    v.families = families;
    return v;
}

// Here 5 x 6 cards in columns and 3 x 6 in stock make 48.
Variant Zandor(std::string name, int difficulty, std::array<int, 4> families) {
    Variant v;
    v.name = std::move(name);
    v.difficulty = difficulty;
    v.cardCount = 48;
    v.columnCount = 6;
    v.firstFoundationId = 6;
    v.firstStockId = 14;
    v.stockPileCount = 3;
    v.extraCardColumns = 0;
    v.lowestRank = 8;
    v.blockSize = 48;
    v.families = families;
    return v;
}

}  // namespace

// With runs of six from rank 8, id 13 gives 8 + 13 % 6 = 9.
int Variant::RankOf(int cardId) const {
    int ranksPerRun = RunLength();
    return lowestRank + cardId % ranksPerRun;
}

// With blocks of 52, id 60 is 8 within its block, and 8 / 13 = 0 selects the first suit.
int Variant::SuitOf(int cardId) const { return families[(cardId % blockSize) / (blockSize / 4)]; }

const std::array<std::string_view, 5>& Variant::Names() {
    static const std::array<std::string_view, 5> names{"spider1", "spider2", "spider4", "zandor1", "zandor2"};
    return names;
}

std::optional<Variant> Variant::Named(std::string_view name) {
    if (name == "spider1") return Spider("spider1", 1, {3, 3, 3, 3});
    if (name == "spider2") return Spider("spider2", 2, {2, 3, 2, 3});
    if (name == "spider4") return Spider("spider4", 4, {1, 2, 3, 4});
    if (name == "zandor1") return Zandor("zandor1", 10, {3, 3, 3, 3});
    if (name == "zandor2") return Zandor("zandor2", 11, {2, 3, 2, 3});
    return std::nullopt;
}

std::optional<Variant> Variant::OfDifficulty(int difficulty) {
    for (std::string_view name : Names()) {
        std::optional<Variant> variant = Named(name);
        // Dereferenced unchecked, so every entry of Names must be known to Named.
        if (variant->difficulty == difficulty) return variant;
    }
    return std::nullopt;
}

}  // namespace solver
