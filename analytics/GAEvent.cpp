#include "analytics/GAEvent.h"

#include "analytics/Utils.h"
#include "platform/Strings.h"
#include "platform/analytics/AnalyticsClient.h"

namespace TorvelGame {

void GAEvent::SendProgression(AnalyticsSink::ProgressionStatus status, const std::string& levelId) {
    if (levelId.empty()) return;
    const char* statusName = status == AnalyticsSink::ProgressionStatus::Start ? "Start" : "Complete";
    Utils::DebugLog(DebugType::STAT_INFO, platform::Format("GA ProgressionEvent: status={0};lid={1}", statusName, levelId));
    platform::AnalyticsClient::Of(platform::AnalyticsService::GameAnalytics)
        .Report("progression", {{"status", statusName}, {"id", levelId}});
}

void GAEvent::SendFlow(std::string_view format, std::string_view first, std::string_view second,
                       std::string_view third) {
    const std::string id = platform::Format(format, first, second, third);
    Utils::DebugLog(DebugType::STAT_INFO, "GA DesignEvent: flow:key=" + id);
    platform::AnalyticsClient::Of(platform::AnalyticsService::GameAnalytics).Report("design", {{"id", id}});
}

}  // namespace TorvelGame
