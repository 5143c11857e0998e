#pragma once

#include <string>
#include <vector>

#include "solver/Deck.h"
#include "solver/TableSnapshot.h"
#include "solver/Variant.h"

namespace solver {

// Plays recorded move texts on a literal table of piles holding card ids, following the game's procedures
// step by step. It shares nothing with the search's compact table, so a solution that wins here was not
// merely accepted by the code that found it.
class ReplayChecker {
public:
    struct Outcome {
        bool won = false;
        int movesPlayed = 0;
        std::string failure;  // why the replay stopped early; empty when every move was legal
    };

    ReplayChecker(const Variant& variant, const Deck& deck);
    // Starts from a table in play, which must have no Problem; a face-down column top is turned and a complete
    // run lying in a column is collected, as the rules do after the next move.
    ReplayChecker(const Variant& variant, const TableSnapshot& table);

    Outcome Replay(const std::vector<std::string>& moveTexts);

    // The table after the moves played so far, for inspection: pile contents bottom first.
    const std::vector<int>& Pile(int pileId) const { return piles_[pileId]; }
    bool IsFaceUp(int cardId) const { return faceUp_[cardId]; }
    bool IsWon() const;
    // The table after the moves played so far, as the game would hold it.
    TableSnapshot Snapshot() const;

private:
    bool Play(const std::string& text, std::string& failure);
    bool MoveRun(int from, int index, int to, std::string& failure);
    bool DealRow(int stockPileId, std::string& failure);
    void MoveTop(int from, int to);
    void TurnTopUp(int column);
    void CollectCompletedRuns();
    bool IsStockPile(int pileId) const;

    Variant variant_;
    std::vector<std::vector<int>> piles_;
    std::vector<bool> faceUp_;
};

}  // namespace solver
