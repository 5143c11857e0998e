#pragma once

#include "app/UIFloatDialog.h"
#include "platform/Routine.h"

namespace platform {
class Button;
}

namespace TorvelGame {

class DataStatistics;

// The statistics screen: one card per difficulty, always in the same order, rebuilt each time the screen
// opens, and the reset of every counter after the player confirms it.
class UIStatistics : public UIFloatDialog {
public:
    static constexpr int DIFFICULTY_ORDER[] = {1, 2, 4, 10, 11};

    static UIStatistics* Create(platform::GameObject* parent);

    void Init() override;
    void Layout() override;
    void BeforeShow() override;
    // Asks whether to reset; only a yes resets.
    void OnResetClicked();
    // The confirmed reset: fresh counters, stored, and the cards rebuilt.
    void ResetStatistics();

    platform::GameObject* gridTrans = nullptr;
    platform::Button* resetButton = nullptr;
    DataStatistics* statistics = nullptr;

private:
    platform::Routine LoadItems();
    // Shapes the cards for the orientation and places them in as many columns as keep them largest.
    void ArrangeItems();
};

}  // namespace TorvelGame
