/*
 * Turns each call into one debug line and keeps nothing, so the calls may come in any order and a
 * finish needs no earlier start.
 */
#include "analytics/UmengEvent.h"

#include "platform/Log.h"
#include "platform/Strings.h"

namespace TorvelGame {

void UmengEvent::UmengStartLevel(const std::string& id) { platform::LogDebug("UmengStartLevel umengid: " + id); }

void UmengEvent::UmengFinishLevel(const std::string& id) { platform::LogDebug("UmengFinishLevel umengid: " + id); }

void UmengEvent::UmengFailLevel(const std::string& id) { platform::LogDebug("UmengFailLevel umengid: " + id); }

void UmengEvent::UmengOnEvent(const std::string& key, const std::string& value) {
    platform::LogDebug(platform::Format("============umeng onevent: {0}:{1}=============", key, value));
}

// Lacks the colon too, so it differs from a line logged with an empty value.
void UmengEvent::UmengOnEvent(const std::string& key) {
    platform::LogDebug(platform::Format("============umeng onevent: {0}=============", key));
}

}  // namespace TorvelGame
