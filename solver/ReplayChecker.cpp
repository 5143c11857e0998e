/*
 * Replays recorded move texts against piles of card ids, applying each rule directly to the cards.
 * A constructor lays out the table; Replay then feeds each text to Play, which parses it and hands
 * it to MoveRun or DealRow. Both test everything before they touch a pile, so a refused move
 * leaves the table as it was. After an accepted move they turn the column tops first and collect
 * runs second, because a run counts only when its cards are face up. The moves change piles_ and
 * faceUp_ for good, so a second Replay goes on from where the first one ended.
 */
#include "solver/ReplayChecker.h"

#include <charconv>

namespace solver {

namespace {

// The whole range must be one number: an empty range fails, and so does "12x", because parsing
// stops before the end. A minus sign does parse, so callers must still check the range of the
// value.
bool ParseNumber(const std::string& text, size_t begin, size_t end, int& value) {
    auto [last, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    return begin < end && ec == std::errc() && last == text.data() + end;
}

}  // namespace

// Deals from the back of the deck order. With 104 cards and ten columns, five passes and four
// extra cards put 54 on the columns, piles 22 down to 19 take ten each, and the last ten stay in
// pile 18. Every card starts face down, so only the column tops need turning at the end.
ReplayChecker::ReplayChecker(const Variant& variant, const Deck& deck)
    : variant_(variant),
      piles_(variant.firstStockId + variant.stockPileCount),
      faceUp_(variant.cardCount, false) {
    int dealPile = variant.firstStockId;
    piles_[dealPile] = deck.cardIds;
    for (int pass = 0; pass < variant.dealPasses; ++pass) {
        for (int column = 0; column < variant.columnCount; ++column) MoveTop(dealPile, column);
    }
    for (int column = 0; column < variant.extraCardColumns; ++column) MoveTop(dealPile, column);
    for (int pile = variant.LastStockId(); pile > dealPile; --pile) {
        for (int n = 0; n < variant.columnCount; ++n) MoveTop(dealPile, pile);
    }
    for (int column = 0; column < variant.columnCount; ++column) TurnTopUp(column);
}

// Card ids index faceUp_ unchecked, hence the need for a table that passed the check. Turning
// comes before collecting: a face-down Ace on a face-up King-to-2 run completes it only once it is
// turned.
ReplayChecker::ReplayChecker(const Variant& variant, const TableSnapshot& table)
    : variant_(variant), piles_(table.piles.size()), faceUp_(variant.cardCount, false) {
    for (size_t pile = 0; pile < table.piles.size(); ++pile) {
        for (const TableSnapshot::Card& card : table.piles[pile]) {
            piles_[pile].push_back(card.id);
            faceUp_[card.id] = card.faceUp;
        }
    }
    for (int column = 0; column < variant.columnCount; ++column) TurnTopUp(column);
    CollectCompletedRuns();
}

ReplayChecker::Outcome ReplayChecker::Replay(const std::vector<std::string>& moveTexts) {
    Outcome outcome;
    for (const std::string& text : moveTexts) {
        if (!Play(text, outcome.failure)) {
            // Play leaves only the bare reason in failure; the move's number, counted from 1, and
            // its text are put in front here. Moves played before the bad one stay on the table.
            outcome.failure = "move " + std::to_string(outcome.movesPlayed + 1) + " \"" + text + "\": " + outcome.failure;
            break;
        }
        ++outcome.movesPlayed;
    }
    outcome.won = outcome.failure.empty() && IsWon();
    return outcome;
}

// Won means that each of the eight foundations holds a full run: 8 x 13 = 104 cards, or 8 x 6 = 48
// when the lowest rank is 8, which is the whole deck either way.
bool ReplayChecker::IsWon() const {
    for (int f = 0; f < variant_.foundationCount; ++f) {
        if (static_cast<int>(piles_[variant_.firstFoundationId + f].size()) != variant_.RunLength()) return false;
    }
    return true;
}

TableSnapshot ReplayChecker::Snapshot() const {
    TableSnapshot table;
    for (const std::vector<int>& pile : piles_) {
        table.piles.emplace_back();
        for (int id : pile) table.piles.back().push_back(TableSnapshot::Card{id, static_cast<bool>(faceUp_[id])});
    }
    return table;
}

// Reads "M:pile" as a stock deal and "T:from-index-to" as a run move, where index counts from 0 at
// the column's bottom. A negative from or index never parses, since its minus sign is taken for a
// separator; a negative last number does, and MoveRun refuses it.
bool ReplayChecker::Play(const std::string& text, std::string& failure) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) {
        failure = "no ':'";
        return false;
    }
    std::string tag = text.substr(0, colon);
    if (tag == "M") {
        int pile = 0;
        if (!ParseNumber(text, colon + 1, text.size(), pile)) {
            failure = "bad stock pile";
            return false;
        }
        return DealRow(pile, failure);
    }
    if (tag == "T") {
        size_t dash1 = text.find('-', colon + 1);
        size_t dash2 = dash1 == std::string::npos ? dash1 : text.find('-', dash1 + 1);
        int from = 0, index = 0, to = 0;
        if (dash2 == std::string::npos || !ParseNumber(text, colon + 1, dash1, from) ||
            !ParseNumber(text, dash1 + 1, dash2, index) || !ParseNumber(text, dash2 + 1, text.size(), to)) {
            failure = "not from-index-to";
            return false;
        }
        return MoveRun(from, index, to, failure);
    }
    failure = "unknown tag";
    return false;
}

// Takes every card from index to the top of the column, so the run must reach the top unbroken. An
// empty target accepts any such run; otherwise only the rank must fit, not the suit.
bool ReplayChecker::MoveRun(int from, int index, int to, std::string& failure) {
    int columns = variant_.columnCount;
    if (from < 0 || from >= columns || to < 0 || to >= columns || from == to) {
        failure = "not two different columns";
        return false;
    }
    std::vector<int>& source = piles_[from];
    if (index < 0 || index >= static_cast<int>(source.size())) {
        failure = "no card at that index";
        return false;
    }
    for (size_t i = index; i < source.size(); ++i) {
        if (!faceUp_[source[i]]) {
            failure = "face-down card in the run";
            return false;
        }
        // The run's first card is not compared with the card beneath it, which stays behind.
        if (i > static_cast<size_t>(index)) {
            int below = source[i - 1], above = source[i];
            if (variant_.SuitOf(below) != variant_.SuitOf(above) || variant_.RankOf(below) != variant_.RankOf(above) + 1) {
                failure = "not a one-suit descending run";
                return false;
            }
        }
    }
    const std::vector<int>& target = piles_[to];
    if (!target.empty()) {
        int top = target.back();
        if (!faceUp_[top] || variant_.RankOf(top) != variant_.RankOf(source[index]) + 1) {
            failure = "target does not take the card";
            return false;
        }
    }
    // Copying before the source is cut is sound only because from and to differ; inserting a
    // vector's own range into itself is undefined.
    piles_[to].insert(piles_[to].end(), source.begin() + index, source.end());
    source.resize(index);
    TurnTopUp(from);
    CollectCompletedRuns();
    return true;
}

// The named pile must be the highest one that still has cards. Each filled stock pile holds
// exactly one card per column, which the unchecked MoveTop calls rely on. Empty columns do not
// prevent a deal.
bool ReplayChecker::DealRow(int stockPileId, std::string& failure) {
    int highest = -1;
    for (int pile = variant_.LastStockId(); pile >= variant_.firstStockId; --pile) {
        if (!piles_[pile].empty()) {
            highest = pile;
            break;
        }
    }
    if (highest < 0) {
        failure = "the stock is empty";
        return false;
    }
    if (highest != stockPileId) {
        failure = "the stock deals from pile " + std::to_string(highest);
        return false;
    }
    for (int column = 0; column < variant_.columnCount; ++column) MoveTop(stockPileId, column);
    for (int column = 0; column < variant_.columnCount; ++column) TurnTopUp(column);
    CollectCompletedRuns();
    return true;
}

// The source pile must not be empty. A card keeps its facing unless it lands on a stock pile, so
// cards dealt from the stock arrive face down until TurnTopUp is called.
void ReplayChecker::MoveTop(int from, int to) {
    int card = piles_[from].back();
    piles_[from].pop_back();
    piles_[to].push_back(card);
    if (IsStockPile(to)) faceUp_[card] = false;
}

void ReplayChecker::TurnTopUp(int column) {
    if (!piles_[column].empty()) faceUp_[piles_[column].back()] = true;
}

// Stock piles have the highest ids, so one bound is enough.
bool ReplayChecker::IsStockPile(int pileId) const { return pileId >= variant_.firstStockId; }

// Repeats until a full pass removes nothing, since taking one run can expose another: two complete
// runs stacked in one column need two passes.
void ReplayChecker::CollectCompletedRuns() {
    bool removed = true;
    while (removed) {
        removed = false;
        for (int column = 0; column < variant_.columnCount; ++column) {
            std::vector<int>& pile = piles_[column];
            if (pile.empty() || variant_.RankOf(pile.back()) != variant_.lowestRank) continue;
            int king = -1;
            // Looks from the bottom for a face-up King from which every card up to the top
            // descends in one suit. As the top card has the lowest rank, such a run has exactly
            // RunLength cards. A King that fails does not end the search, because a later one may
            // start the run.
            for (size_t i = 0; i < pile.size() && king < 0; ++i) {
                if (!faceUp_[pile[i]] || variant_.RankOf(pile[i]) != 13) continue;
                bool run = true;
                for (size_t j = i + 1; j < pile.size() && run; ++j) {
                    run = faceUp_[pile[j]] && variant_.SuitOf(pile[j]) == variant_.SuitOf(pile[j - 1]) &&
                          variant_.RankOf(pile[j - 1]) == variant_.RankOf(pile[j]) + 1;
                }
                if (run) king = static_cast<int>(i);
            }
            if (king < 0) continue;
            // The deck makes eight runs and there are eight foundations, so a run still in a
            // column has an empty foundation to go to.
            int foundation = variant_.firstFoundationId;
            while (!piles_[foundation].empty()) ++foundation;
            // Moving from the top down puts the lowest rank at the bottom of the foundation and
            // the King on top, the order TableSnapshot::Problem expects.
            for (size_t i = pile.size(); i > static_cast<size_t>(king); --i) MoveTop(column, foundation);
            TurnTopUp(column);
            removed = true;
        }
    }
}

}  // namespace solver
