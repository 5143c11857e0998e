#pragma once

#include <optional>
#include <string>
#include <vector>

namespace TorvelGame {

// One deal as the deal database stores it. `Cards` lists the deck from the bottom of the stock up.
struct Level {
    int Id = 0;
    int Code = 0;
    int Step = 0;
    std::string Cards;
    int Active = 0;

    // The card ids in order; none when `Cards` is empty or holds a piece that is not a decimal number.
    std::optional<std::vector<int>> GetCardIds() const;
    std::string ToString() const;

    // Cards in the deck of a difficulty number: 48 for the Zandor difficulties 10 and 11, else 104.
    static int DeckSize(int difficulty);
    // True when `cardIds` holds every card id of the difficulty's deck exactly once.
    static bool IsDeck(const std::vector<int>& cardIds, int difficulty);
    // True when `cardIds` holds every id from 0 to cardCount - 1 exactly once.
    static bool IsPermutation(const std::vector<int>& cardIds, int cardCount);
};

}  // namespace TorvelGame
