#pragma once

#include <array>

#include "platform/GameObject.h"
#include "player/SuitStatistics.h"

namespace platform {
class Text;
}

namespace TorvelGame {

// One card of the statistics screen: the counters of one difficulty under its mode's title; tall in
// portrait, one wide row in landscape.
class UIStatisticsItem : public platform::Component {
public:
    static constexpr platform::Vec2 PORTRAIT_SIZE{600, 204};
    static constexpr platform::Vec2 LANDSCAPE_SIZE{1080, 84};

    // The card template: a framed card with a localised label for each counter.
    static UIStatisticsItem* Create(platform::GameObject* parent);

    void SetStatistics(const SuitStatistics& statistics);
    // Sizes the card and places the title and the counters for the orientation.
    void SetLandscape(bool landscape);

    platform::Text* suitTitleText = nullptr;
    platform::Text* gameTimeText = nullptr;
    platform::Text* winText = nullptr;
    platform::Text* continuousWinText = nullptr;
    platform::Text* winRateText = nullptr;
    platform::Text* bestStepText = nullptr;
    platform::Text* bestTimeText = nullptr;
    platform::Text* bestScoreText = nullptr;
    platform::Text* totalScoreText = nullptr;

    // The counters' names, in the order of the fields above.
    const platform::Text& Label(int counter) const { return *labels[counter]; }
    const platform::Text& Value(int counter) const { return *values[counter]; }

    static constexpr int COUNTERS = 8;

private:
    std::array<platform::Text*, COUNTERS> labels{};
    std::array<platform::Text*, COUNTERS> values{};
};

}  // namespace TorvelGame
