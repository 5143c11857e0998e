#include "solver/DealLayout.h"

namespace solver {

DealLayout::DealLayout(const Variant& variant, const Deck& deck) : variant_(variant) {
    const std::vector<int>& ids = deck.cardIds;
    auto code = [&](int position) {
        int id = ids[position];
        return Code(variant.SuitOf(id), variant.RankOf(id));
    };
    // The deck lies in the deal pile with its last entry on top; dealing takes from the top.
    int top = static_cast<int>(ids.size()) - 1;
    columns_.resize(variant.columnCount);
    for (int pass = 0; pass < variant.dealPasses; ++pass) {
        for (int column = 0; column < variant.columnCount; ++column) columns_[column].push_back(code(top--));
    }
    for (int column = 0; column < variant.extraCardColumns; ++column) columns_[column].push_back(code(top--));

    // The rest goes row by row onto the stock piles, highest pile first, except the deal pile, which keeps
    // its cards where they lie. A row taken from the top of a pile therefore comes out in reverse order of
    // arrival for the other piles and in deck order for the deal pile.
    int rowSize = variant.columnCount;
    stockRows_.resize(variant.stockPileCount);
    for (int deal = 0; deal + 1 < variant.stockPileCount; ++deal) {
        int firstArrived = top - rowSize + 1;  // the last card to arrive lies on top and is dealt first
        for (int column = 0; column < rowSize; ++column) stockRows_[deal].push_back(code(firstArrived + column));
        top -= rowSize;
    }
    for (int column = 0; column < rowSize; ++column) stockRows_.back().push_back(code(top - column));
}

}  // namespace solver
