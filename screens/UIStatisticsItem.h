#pragma once

#include "platform/GameObject.h"
#include "player/SuitStatistics.h"

namespace platform {
class Text;
}

namespace TorvelGame {

// One card of the statistics screen: the counters of one difficulty under its mode's title.
class UIStatisticsItem : public platform::Component {
public:
    static constexpr float WIDTH = 600;
    static constexpr float HEIGHT = 204;

    // The card template: a framed card with a localised label for each counter.
    static UIStatisticsItem* Create(platform::GameObject* parent);

    void SetStatistics(const SuitStatistics& statistics);

    platform::Text* suitTitleText = nullptr;
    platform::Text* gameTimeText = nullptr;
    platform::Text* winText = nullptr;
    platform::Text* continuousWinText = nullptr;
    platform::Text* winRateText = nullptr;
    platform::Text* bestStepText = nullptr;
    platform::Text* bestTimeText = nullptr;
    platform::Text* bestScoreText = nullptr;
    platform::Text* totalScoreText = nullptr;
};

}  // namespace TorvelGame
