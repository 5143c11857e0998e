#pragma once

#include "table/Spider.h"

namespace TorvelGame {

// The short Spider: 48 cards of ranks 8 to King, columns 0-5, foundations 6-13, stock piles 14-16, one or
// two suits. Only what differs from Spider is said here.
class Zandor : public Spider {
public:
    Zandor();

    GameKind Kind() const override { return GameKind::Zandor; }
    float DefaultSpacing(bool isLandscape) const override { return isLandscape ? 60.f : 45.f; }

    void SetStacks(bool isLandscape) override;
    void InitCardAndStack(platform::GameObject* parent) override;

protected:
    std::pair<int, int> RankAndSuitOf(int cardId) const override;
    std::optional<std::array<int, 4>> FamiliesFor(int difficulty) const override;
    int DealFrontFrom() const override { return ColumnCount() - 1; }
    bool IsStockDealRefused() const override { return false; }
    double StockDealInterval() const override { return 0.01; }
    platform::Routine FlipColumnTopsAfterStockDeal() override;
    void AfterStockDeal(int) override {}
    double RunFlightSeconds(int index) const override { return 0.2 + 0.01 * index; }
    double RunCardInterval() const override { return 0.05; }
};

}  // namespace TorvelGame
