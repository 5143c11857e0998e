#pragma once

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace platform {
class Button;
}

namespace TorvelGame {

class DataStatistics;

// The statistics screen's content: one card per difficulty, always in the same order, rebuilt each time
// the screen opens, and the reset of every counter.
class UIStatistics : public platform::Component {
public:
    static constexpr int DIFFICULTY_ORDER[] = {1, 2, 4, 10, 11};

    // The card grid of the given size with the reset button below it, under `parent`.
    static UIStatistics* Create(platform::GameObject* parent, platform::Vec2 size);

    void Init();
    void BeforeShow();
    // The confirmed reset: fresh counters, stored, and the cards rebuilt.
    void ResetStatistics();

    platform::GameObject* gridTrans = nullptr;
    platform::Button* resetButton = nullptr;
    DataStatistics* statistics = nullptr;

private:
    platform::Routine LoadItems();
    // Places the cards in as many columns as keep them largest within the grid.
    void ArrangeItems();
};

}  // namespace TorvelGame
