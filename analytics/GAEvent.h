#pragma once

#include <string>
#include <string_view>

#include "player/AnalyticsSink.h"
#include "services/Singleton.h"

namespace TorvelGame {

// The GameAnalytics reporter: progression events (game start, game won) and design events (the ad lifecycle).
class GAEvent : public Singleton<GAEvent> {
public:
    // Nothing for an empty level id.
    void SendProgression(AnalyticsSink::ProgressionStatus status, const std::string& levelId);
    // A design event whose id is the format filled with the values ("ADBanner:Loaded:{0}").
    void SendFlow(std::string_view format, std::string_view first, std::string_view second = {},
                  std::string_view third = {});

    // The rest of the SDK's surface, which this game does not use.
    void SendSimple(const std::string& key);
    // Index 1 and 2 set those custom dimensions, any other index the third.
    void SetTag(int index, const std::string& text);
    // Resources the player gets (flow Source) or spends (flow Sink).
    void GetResource(const std::string& currency, float amount, const std::string& itemType, const std::string& itemId);
    void CostResource(const std::string& currency, float amount, const std::string& itemType,
                      const std::string& itemId);
    // A purchase of `amount` US dollars, sent in cents.
    void SendPurchase(float amount, const std::string& productName, const std::string& itemId,
                      const std::string& itemType);
};

}  // namespace TorvelGame
