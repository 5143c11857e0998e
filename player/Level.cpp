/*
 * Parses a deal's card text into ids and checks that ids form a complete deck.
 */
#include "player/Level.h"

#include "platform/Strings.h"

namespace TorvelGame {

std::optional<std::vector<int>> Level::GetCardIds() const {
    if (Cards.empty()) return std::nullopt;
    std::vector<int> ids;
    for (const std::string& piece : platform::Split(Cards, ',')) {
        std::optional<int> id = platform::ParseInt(piece);
        // One bad piece rejects the whole list, since a shortened deck could not be dealt.
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

std::string Level::ToString() const {
    return platform::Format("Code:{0} Step:{1}, Active:{2}, Card:{3}", Code, Step, Active, Cards);
}

int Level::DeckSize(int difficulty) { return difficulty == 10 || difficulty == 11 ? 48 : 104; }

bool Level::IsDeck(const std::vector<int>& cardIds, int difficulty) {
    return IsPermutation(cardIds, DeckSize(difficulty));
}

bool Level::IsPermutation(const std::vector<int>& cardIds, int cardCount) {
    if (static_cast<int>(cardIds.size()) != cardCount) return false;
    std::vector<bool> seen(cardCount, false);
    for (int id : cardIds) {
        // The range test must come first, as `seen[id]` has no bounds check. With the size already
        // matched, no repeats means none is missing: for 3 cards {0,2,1} passes and {0,1,1} fails.
        if (id < 0 || id >= cardCount || seen[id]) return false;
        seen[id] = true;
    }
    return true;
}

}  // namespace TorvelGame
