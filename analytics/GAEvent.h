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
};

}  // namespace TorvelGame
