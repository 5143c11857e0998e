/*
 * Turns game happenings into GameAnalytics reports of four kinds: progression, design, resource
 * and business. Each sending method first writes a debug line with the same values and then hands
 * a named field list to the shared client; SetTag is the exception, as it sets a dimension on the
 * client and logs nothing. No state is kept here and no readiness is checked, so the calls depend
 * on one another in no way.
 */
#include "analytics/GAEvent.h"

#include <cmath>

#include "analytics/Utils.h"
#include "platform/Strings.h"
#include "platform/analytics/AnalyticsClient.h"

namespace TorvelGame {
namespace {

// Looks the client up at each use, so no reference to it is held between calls.
platform::AnalyticsClient& GameAnalytics() {
    return platform::AnalyticsClient::Of(platform::AnalyticsService::GameAnalytics);
}

// A resource event of that flow, with its debug line naming the flow as the player sees it.
void SendResource(const char* flow, const char* lineName, const std::string& currency, float amount,
                  const std::string& itemType, const std::string& itemId) {
    Utils::DebugLog(DebugType::STAT_INFO,
                    platform::Format("GA ResourceEvent {0}: currency={1};amount={2};itemtype={3};itemid={4}", lineName,
                                     currency, amount, itemType, itemId));
    GameAnalytics().Report(
        "resource",
        {{"flow", flow}, {"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}});
}

}  // namespace

void GAEvent::SendProgression(AnalyticsSink::ProgressionStatus status, const std::string& levelId) {
    if (levelId.empty()) return;
    // Every status but Start is reported as Complete, so a new enum value would go out as Complete
    // until it gets a case of its own.
    const char* statusName = status == AnalyticsSink::ProgressionStatus::Start ? "Start" : "Complete";
    Utils::DebugLog(DebugType::STAT_INFO,
                    platform::Format("GA ProgressionEvent: status={0};lid={1}", statusName, levelId));
    GameAnalytics().Report("progression", {{"status", statusName}, {"id", levelId}});
}

void GAEvent::SendFlow(std::string_view format, std::string_view first, std::string_view second,
                       std::string_view third) {
    // The format "ADBanner:Loaded:{0}" with first set to "home" gives the id
    // "ADBanner:Loaded:home"; values without a placeholder stay empty by default.
    const std::string id = platform::Format(format, first, second, third);
    Utils::DebugLog(DebugType::STAT_INFO, "GA DesignEvent: flow:key=" + id);
    GameAnalytics().Report("design", {{"id", id}});
}

void GAEvent::SendSimple(const std::string& key) {
    Utils::DebugLog(DebugType::STAT_INFO, platform::Format("GA DesignEvent: key={0};", key));
    GameAnalytics().Report("design", {{"id", key}});
}

void GAEvent::SetTag(int index, const std::string& text) {
    // Indexes 0, 3 and 7 all end up in dimension 3, so a mistaken index overwrites that one
    // instead of being refused.
    GameAnalytics().SetCustomDimension(index == 1 || index == 2 ? index : 3, text);
}

void GAEvent::GetResource(const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) {
    SendResource("Source", "Get", currency, amount, itemType, itemId);
}

void GAEvent::CostResource(const std::string& currency, float amount, const std::string& itemType,
                           const std::string& itemId) {
    // The direction lies in the flow alone and the amount keeps its sign: 30 coins spent are sent
    // as 30 with flow Sink, not as -30.
    SendResource("Sink", "Cost", currency, amount, itemType, itemId);
}

// Three text arguments stand in a row, so the compiler cannot notice a swap; productName is the
// one sent as cartType.
void GAEvent::SendPurchase(float amount, const std::string& productName, const std::string& itemId,
                           const std::string& itemType) {
    Utils::DebugLog(DebugType::STAT_INFO,
                    platform::Format("GA BusinessEvent amount={0};itemType={1};itemId={2};cartType={3}", amount,
                                     itemType, itemId, productName));
    // Rounding matters because a float holds 4.99 as slightly less: times 100 it is about
    // 498.99997, which lround makes 499 and a plain cast would cut to 498.
    GameAnalytics().Report("business", {{"currency", "USD"},
                                        {"amount", std::lround(amount * 100)},
                                        {"itemType", itemType},
                                        {"itemId", itemId},
                                        {"cartType", productName}});
}

}  // namespace TorvelGame
