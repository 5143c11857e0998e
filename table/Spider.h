#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/Routine.h"
#include "table/Game.h"

namespace TorvelGame {

// Spider with two packs: 104 cards, columns 0-9, foundations 10-17, stock piles 18-22. The deals, the run
// removal and the rules read the column count, the deck's lowest rank and the pile roles from the
// configuration, so Zandor overrides only what differs; each layout (SetStacks) places the piles of its own
// game by their ids.
class Spider : public Game {
public:
    Spider();
    ~Spider() override;

    GameKind Kind() const override { return GameKind::Spider; }
    float DefaultSpacing(bool isLandscape) const override { return isLandscape ? 50.f : 35.f; }
    std::optional<CardAndStack> FindBestSequenceToMoveToEmptyStack(PlayMode playMode) override;
    void InitCardAndStack(platform::GameObject* parent) override;
    void DealCards() override;
    void SetStacks(bool isLandscape) override;
    void LoadCards() override;
    Stack* DoubleTapTest(Card* card) override;
    bool CardTest(const Stack& pile, const Card& card) override;
    int OnMainStackTouch() override;
    bool WinTest() override;
    std::optional<CardAndStack> HintTest() override;
    bool AddCardToMovementGameTest(const Card& card) override;
    int AddPointsToScore(const std::vector<Card*>& cards, const std::vector<int>& originIDs,
                         const std::vector<int>& destinationIDs, bool isUndoMovement) override;
    void TestAfterMove() override;
    int UndoCostScore() override { return 5; }

    platform::Routine DealCardsActionNew();
    platform::Routine StartMainStackAction(int stackID);
    platform::Routine StartFoundationStackAction(std::vector<Card*> cards, Stack* foundationStack, Stack* currentStack);

    // The face style of the card theme, given to every card at creation.
    int cardStyle = 1;

protected:
    // Configuration shared with the variant: card count, pile roles and the number of cards per suit run.
    Spider(int cardCount, int stackCount, std::vector<int> tableau, std::vector<int> foundations,
           std::vector<int> stock);

    static std::vector<int> IdRange(int first, int last);
    // Rank and suit of a card id under the current families.
    virtual std::pair<int, int> RankAndSuitOf(int cardId) const;
    // The families for a saved difficulty number; none leaves them unchanged.
    virtual std::optional<std::array<int, 4>> FamiliesFor(int difficulty) const;
    // The initial deal brings piles from this id down to 0 to the front.
    virtual int DealFrontFrom() const { return ColumnCount(); }
    virtual bool IsStockDealRefused() const;
    virtual double StockDealInterval() const { return 0.02; }
    // Turns the tops of the columns after a stock deal and waits for the show clips.
    virtual platform::Routine FlipColumnTopsAfterStockDeal();
    virtual void AfterStockDeal(int stackID);
    virtual double RunFlightSeconds(int index) const;
    virtual double RunCardInterval() const { return 0.02; }

    int ColumnCount() const { return GetLastTableauId() + 1; }
    int LowestRank() const { return lowestRank_; }
    int RunLength() const { return 14 - lowestRank_; }
    void SetLowestRank(int rank) { lowestRank_ = rank; }
    int CardCount() const { return cardCount_; }
    // Column k in the drawing order from last to first, so column 0 ends frontmost.
    void BringColumnsToFront(int from) const;
    void StartRoutine(platform::Routine routine);
    // Piles 10-22 (or the variant's) hide their empty-slot picture; columns show it.
    void ShowColumnSlotsOnly() const;

private:
    int cardCount_;
    int lowestRank_ = 1;
    platform::GameObject* table_ = nullptr;
};

}  // namespace TorvelGame
