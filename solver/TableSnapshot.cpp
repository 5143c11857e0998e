/*
 * Lays out a freshly dealt table and tests whether a given one fits a variant. Problem returns the
 * first fault it meets, and its order matters: the pile count is checked before piles are indexed
 * by id, and card ids before they are used for ranks and suits. Other code that indexes by pile or
 * card id can rely on a table that passed.
 */
#include "solver/TableSnapshot.h"

namespace solver {

// Takes cards from the back of the deck order, in the same sequence as ReplayChecker's constructor
// from a deck; the two must stay in step.
TableSnapshot TableSnapshot::Dealt(const Variant& variant, const Deck& deck) {
    TableSnapshot table;
    table.piles.resize(variant.PileCount());
    std::vector<Card>& dealPile = table.piles[variant.firstStockId];
    for (int id : deck.cardIds) dealPile.push_back(Card{id, false});
    auto moveTop = [&](int to) {
        table.piles[to].push_back(dealPile.back());
        dealPile.pop_back();
    };
    for (int pass = 0; pass < variant.dealPasses; ++pass) {
        for (int column = 0; column < variant.columnCount; ++column) moveTop(column);
    }
    for (int column = 0; column < variant.extraCardColumns; ++column) moveTop(column);
    // The deal pile keeps the last row where it lies; the rows before it go to the other stock piles, highest first.
    for (int pile = variant.LastStockId(); pile > variant.firstStockId; --pile) {
        for (int n = 0; n < variant.columnCount; ++n) moveTop(pile);
    }
    // Each column has at least the five cards of the opening passes, so it has a top to turn.
    for (int column = 0; column < variant.columnCount; ++column) table.piles[column].back().faceUp = true;
    return table;
}

std::string TableSnapshot::Problem(const Variant& variant) const {
    if (static_cast<int>(piles.size()) != variant.PileCount()) {
        return "expected " + std::to_string(variant.PileCount()) + " piles, got " + std::to_string(piles.size());
    }
    // Refusing ids out of range, repeated or missing proves that each card of the deck lies on the
    // table exactly once.
    std::vector<bool> seen(variant.cardCount, false);
    for (size_t pile = 0; pile < piles.size(); ++pile) {
        for (const Card& card : piles[pile]) {
            if (card.id < 0 || card.id >= variant.cardCount) return "card id " + std::to_string(card.id) + " outside the deck";
            if (seen[card.id]) return "card id " + std::to_string(card.id) + " lies twice";
            seen[card.id] = true;
        }
    }
    for (int id = 0; id < variant.cardCount; ++id) {
        if (!seen[id]) return "card id " + std::to_string(id) + " is missing";
    }
    for (int column = 0; column < variant.columnCount; ++column) {
        const std::vector<Card>& cards = piles[column];
        // Stops short of the top card, which may be face down. Up, down, up is refused at i = 1,
        // while a column of just up, down passes.
        for (size_t i = 1; i + 1 < cards.size(); ++i) {
            if (cards[i - 1].faceUp && !cards[i].faceUp) return "column " + std::to_string(column) + " has a face-down card on a face-up one";
        }
    }
    for (int f = 0; f < variant.foundationCount; ++f) {
        const std::vector<Card>& cards = piles[variant.firstFoundationId + f];
        if (cards.empty()) continue;
        // A foundation holds one whole run, Ace (or the variant's lowest rank) first, King on top.
        bool whole = static_cast<int>(cards.size()) == variant.RunLength();
        // A wrong size skips the loop. With lowest rank 8, the six cards must rank 8, 9 and so on
        // to 13 from the bottom.
        for (size_t i = 0; whole && i < cards.size(); ++i) {
            whole = variant.SuitOf(cards[i].id) == variant.SuitOf(cards[0].id) &&
                    variant.RankOf(cards[i].id) == variant.lowestRank + static_cast<int>(i);
        }
        if (!whole) return "foundation " + std::to_string(variant.firstFoundationId + f) + " is not one whole run";
    }
    // The stock deals from its highest pile that has cards, so its piles empty from the top down.
    bool emptyBelow = false;
    // Going up the ids, once a pile is empty every higher one must be too: 18 and 19 filled with
    // 20 to 22 empty passes, but 18 empty with 19 filled does not. The exact row size is what lets
    // a deal give every column one card.
    for (int pile = variant.firstStockId; pile <= variant.LastStockId(); ++pile) {
        const std::vector<Card>& cards = piles[pile];
        if (cards.empty()) {
            emptyBelow = true;
            continue;
        }
        if (emptyBelow || static_cast<int>(cards.size()) != variant.columnCount) {
            return "stock pile " + std::to_string(pile) + " does not hold a row the stock would deal";
        }
        for (const Card& card : cards) {
            if (card.faceUp) return "stock pile " + std::to_string(pile) + " has a face-up card";
        }
    }
    return "";
}

}  // namespace solver
