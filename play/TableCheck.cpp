/*
 * Checks a position by rebuilding it as plain id lists and playing its undo history backwards.
 * TableCheck::Fault first proves that piles, faces and deck order are whole, then tests the
 * arrangement, then lets TakeBack undo each entry on a working copy and tests the arrangement
 * again. The helpers return the first problem found as text, or nothing. Those early checks must
 * stay first, because later helpers index by card and pile id without testing them. The registry
 * is only read, so the live table does not change.
 */
#include "play/TableCheck.h"

#include <algorithm>

#include "platform/Strings.h"
#include "player/Level.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"

namespace TorvelGame {

namespace {

using platform::Format;
using Fault = std::optional<std::string>;

// The piles and faces of a position, as taking back its undo entries changes them.
struct Table {
    // Indexed by pile id; each list runs from the bottom card to the top one, so back() is the
    // top.
    std::vector<std::vector<int>> piles;
    // Indexed by card id, not by place in a pile.
    std::vector<int> faces;
    bool won = false;
};

const ShareData::Registry& Registry() { return ShareData::registry(); }
const Game& CurrentGame() { return *Registry().currentGame; }
int CardCount() { return static_cast<int>(Registry().cards.size()); }
int PileCount() { return static_cast<int>(Registry().stacks.size()); }
bool IsCard(int id) { return id >= 0 && id < CardCount(); }
bool IsPile(int id) { return id >= 0 && id < PileCount(); }
// Columns hold the lowest pile ids, so one comparison is enough for an id already known to be
// valid.
bool IsColumn(int pile) { return pile <= CurrentGame().GetLastTableauId(); }

int LowestRank() {
    int lowest = 13;
    for (const Card* card : Registry().cards) lowest = std::min(lowest, card->Rank);
    return lowest;
}

// A won game hides its cards; they count as the face-up cards they were.
bool ShowsUp(const Table& table, int id) {
    const int face = table.faces[id];
    return face == Card::FACED_UP || (table.won && face == Card::INVISBLE);
}

// An id is tested for range before it indexes `seen`. The last loop finds cards that were left
// out, which the test for duplicates cannot notice.
Fault EachCardOnce(const std::vector<std::vector<int>>& piles) {
    if (static_cast<int>(piles.size()) != PileCount())
        return Format("{0} piles for a table of {1}", piles.size(), PileCount());
    std::vector<bool> seen(CardCount(), false);
    for (const auto& pile : piles)
        for (int id : pile) {
            if (!IsCard(id)) return Format("no card {0} on this table", id);
            if (seen[id]) return Format("card {0} lies twice", id);
            seen[id] = true;
        }
    for (int id = 0; id < CardCount(); ++id)
        if (!seen[id]) return Format("card {0} lies on no pile", id);
    return std::nullopt;
}

Fault OneFaceEach(const std::vector<int>& faces, bool won) {
    if (static_cast<int>(faces.size()) != CardCount())
        return Format("{0} faces for {1} cards", faces.size(), CardCount());
    for (int id = 0; id < CardCount(); ++id) {
        const int face = faces[id];
        if (face != Card::FACED_DOWN && face != Card::FACED_UP && face != Card::INVISBLE)
            return Format("card {0} has no face {1}", id, face);
        if (face == Card::INVISBLE && !won) return Format("card {0} is hidden in a game not won", id);
    }
    return std::nullopt;
}

// Ace (or the deck's lowest rank) at the bottom up to the King, one suit, face up.
bool IsCompleteRun(const Table& table, const std::vector<int>& ids) {
    const int lowest = LowestRank();
    // Ranks run from the lowest to 13: a lowest rank of 1 needs 13 cards, a lowest rank of 5 needs
    // 9. An empty pile fails here too, which also keeps ids[0] below from being read on an empty
    // list.
    if (static_cast<int>(ids.size()) != 14 - lowest) return false;
    const auto& cards = Registry().cards;
    for (size_t i = 0; i < ids.size(); ++i) {
        const Card& card = *cards[ids[i]];
        if (card.Rank != lowest + static_cast<int>(i) || card.Color != cards[ids[0]]->Color || !ShowsUp(table, ids[i]))
            return false;
    }
    return true;
}

// Piles and faces as play leaves them between moves.
Fault Arrangement(const Table& table) {
    const Game& game = CurrentGame();
    bool allFull = true;
    for (int p = 0; p < PileCount(); ++p) {
        const std::vector<int>& pile = table.piles[p];
        if (IsColumn(p)) {
            if (!pile.empty() && !ShowsUp(table, pile.back())) return Format("column {0} ends face down", p);
            for (size_t i = 1; i < pile.size(); ++i)
                if (ShowsUp(table, pile[i - 1]) && !ShowsUp(table, pile[i]))
                    return Format("column {0} has a face-down card over a face-up one", p);
        } else if (game.FoundationStacksContain(p)) {
            // An empty foundation is allowed but is not complete, so it clears allFull and the
            // game cannot count as won.
            const bool complete = IsCompleteRun(table, pile);
            if (!pile.empty() && !complete) return Format("foundation {0} holds no complete run", p);
            allFull = allFull && complete;
        }
    }
    if (table.won && !allFull) return std::string("the game is marked won with foundations to fill");
    if (!table.won && allFull) return std::string("every foundation is full in a game not won");
    return std::nullopt;
}

// Gives the pile and the index in it. TakeBackGroup uses the result untested: EachCardOnce has
// placed each card, and a card taken off one pile is put on another at once.
std::pair<int, int> Locate(const Table& table, int id) {
    for (int p = 0; p < PileCount(); ++p) {
        const auto& pile = table.piles[p];
        if (auto it = std::find(pile.begin(), pile.end(), id); it != pile.end()) return {p, int(it - pile.begin())};
    }
    return {-1, -1};
}

// Takes back one group of an entry: its cards must be the top cards of the piles they lie on.
Fault TakeBackGroup(Table& table, const RecordSaveData& entry, const std::vector<size_t>& group) {
    std::vector<int> ids;
    for (size_t i : group) {
        if (std::find(ids.begin(), ids.end(), entry.cards[i]) != ids.end())
            return Format("moves card {0} twice at once", entry.cards[i]);
        ids.push_back(entry.cards[i]);
    }
    for (int id : ids) {
        auto [pile, index] = Locate(table, id);
        const auto& cards = table.piles[pile];
        // Only cards outside the group count as lying above. On a pile 4, 7, 9 the group 7, 9 may
        // leave, while 7 alone is refused because 9 covers it. The whole group is checked before
        // any card moves.
        const auto above = std::count_if(cards.begin() + index + 1, cards.end(), [&](int other) {
            return std::find(ids.begin(), ids.end(), other) == ids.end();
        });
        if (above > 0) return Format("takes card {0} from under other cards", id);
    }
    // Cards go back in the entry's order, so of two cards with the same origin the one listed
    // first ends lower. Each is located afresh because earlier removals shift the indexes.
    for (size_t i : group) {
        const int id = entry.cards[i];
        auto& from = table.piles[Locate(table, id).first];
        from.erase(std::find(from.begin(), from.end(), id));
        table.piles[entry.origins[i]].push_back(id);
        // The stock turns every card it receives face down.
        if (CurrentGame().MainStacksContain(entry.origins[i])) table.faces[id] = Card::FACED_DOWN;
    }
    return std::nullopt;
}

// Turns down the entry's turned cards, then takes back its groups, the newest group first.
Fault TakeBack(Table& table, const RecordSaveData& entry) {
    if (entry.origins.size() != entry.cards.size()) return std::string("has no origin for each card");
    for (const std::vector<int>* ids : {&entry.cards, &entry.flips})
        for (int id : *ids)
            if (!IsCard(id)) return Format("names card {0}, which this table has not", id);
    for (int id : entry.origins)
        if (!IsPile(id)) return Format("names pile {0}, which this table has not", id);
    // A card listed twice among the flips fails the second time, as the first pass has already
    // turned it down.
    for (int id : entry.flips) {
        if (table.faces[id] != Card::FACED_UP) return Format("turns down card {0}, which is not face up", id);
        table.faces[id] = Card::FACED_DOWN;
    }
    // Missing generations become 0, the newest, and surplus ones are ignored. Three cards with
    // orders {1} give {1, 0, 0}: the second and third cards go back first, then the first card.
    std::vector<int> orders(entry.cards.size(), 0);
    std::copy_n(entry.orders.begin(), std::min(entry.orders.size(), orders.size()), orders.begin());
    std::vector<int> generations = orders;
    std::sort(generations.begin(), generations.end());
    generations.erase(std::unique(generations.begin(), generations.end()), generations.end());
    for (int generation : generations) {
        std::vector<size_t> group;
        for (size_t i = 0; i < orders.size(); ++i)
            if (orders[i] == generation) group.push_back(i);
        if (Fault fault = TakeBackGroup(table, entry, group)) return fault;
    }
    // Tested once per entry and not per group, because the table between two groups need not be
    // one that play would leave.
    if (Fault fault = Arrangement(table)) return "leaves a table where " + *fault;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TableCheck::Fault(const GameSaveData& position) {
    if (!Registry().currentGame) return std::string("there is no table");
    if (auto fault = EachCardOnce(position.stacks)) return fault;
    if (auto fault = OneFaceEach(position.cardState, position.isWin)) return fault;
    if (!Level::IsPermutation(position.randomCards, CardCount()))
        return std::string("the deck order is not the whole deck");
    Table table{position.stacks, position.cardState, position.isWin};
    if (auto fault = Arrangement(table)) return fault;
    // Newest entry first, since each entry fits only the table left by undoing those after it. Of
    // three entries, index 2 comes first and is reported as entry 3.
    for (size_t n = position.records.size(); n-- > 0;)
        if (auto fault = TakeBack(table, position.records[n])) return Format("undo entry {0} {1}", n + 1, *fault);
    return std::nullopt;
}

// Changes the position in place, but only after piles and faces prove whole, as the loop indexes
// cardState by the ids it finds. An empty result can therefore mean either nothing to turn or a
// broken position.
std::vector<int> TableCheck::TurnUpColumnTops(GameSaveData& position) {
    std::vector<int> turned;
    if (!Registry().currentGame || EachCardOnce(position.stacks) || OneFaceEach(position.cardState, position.isWin))
        return turned;
    for (int p = 0; p < PileCount() && IsColumn(p); ++p) {
        const std::vector<int>& pile = position.stacks[p];
        if (pile.empty() || position.cardState[pile.back()] != Card::FACED_DOWN) continue;
        position.cardState[pile.back()] = Card::FACED_UP;
        // Noted so that undoing the newest entry turns the card down again; with no entries, the
        // card is turned without a note.
        if (!position.records.empty()) position.records.back().flips.push_back(pile.back());
        turned.push_back(pile.back());
    }
    return turned;
}

}  // namespace TorvelGame
