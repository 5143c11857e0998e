#include "solver/DealLayout.h"

namespace solver {

DealLayout::DealLayout(const Variant& variant, const Deck& deck)
    : DealLayout(variant, TableSnapshot::Dealt(variant, deck)) {}

DealLayout::DealLayout(const Variant& variant, const TableSnapshot& table) : variant_(variant) {
    auto code = [&](const TableSnapshot::Card& card) { return Code(variant.SuitOf(card.id), variant.RankOf(card.id)); };
    columns_.resize(variant.columnCount);
    faceDown_.resize(variant.columnCount, 0);
    for (int column = 0; column < variant.columnCount; ++column) {
        const auto& cards = table.piles[column];
        for (const auto& card : cards) {
            columns_[column].push_back(code(card));
            if (!card.faceUp) ++faceDown_[column];
        }
        // A face-down top is turned by the rules after the next move; turning it now changes no outcome.
        if (!cards.empty() && !cards.back().faceUp) --faceDown_[column];
    }
    for (int f = 0; f < variant.foundationCount; ++f) {
        if (!table.piles[variant.firstFoundationId + f].empty()) ++runsCollected_;
    }
    // Deal n takes its row from the top of pile LastStockId - n, the top card to column 0.
    stockRows_.resize(variant.stockPileCount);
    for (int deal = 0; deal < variant.stockPileCount; ++deal) {
        const auto& pile = table.piles[StockPileOfDeal(deal)];
        if (pile.empty()) {
            ++dealsDone_;
            continue;
        }
        for (auto card = pile.rbegin(); card != pile.rend(); ++card) stockRows_[deal].push_back(code(*card));
    }
}

}  // namespace solver
