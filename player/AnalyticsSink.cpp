/*
 * Turns each reported milestone into one debug line and does nothing else with it. The methods
 * keep no state and do not depend on one another, so they can be called in any order. They are
 * virtual, and a replacing reporter overrides the ones it handles; those it leaves alone still log
 * here.
 */
#include "player/AnalyticsSink.h"

#include "platform/Log.h"
#include "platform/Strings.h"

namespace TorvelGame {

namespace {

// Passed as argument {0} of each format, so these fallback lines share one prefix to search for.
constexpr const char* kTag = "[Analytics] (no reporter) ";

}  // namespace

void AnalyticsSink::LogEvent(const std::string& name) { platform::LogDebug(platform::Format("{0}event {1}", kTag, name)); }

void AnalyticsSink::LogEvent(const std::string& name, const std::string& value) {
    platform::LogDebug(platform::Format("{0}event {1} = {2}", kTag, name, value));
}

void AnalyticsSink::LogLevelStart(GameType type, int difficulty, MyOrientation orientation) {
    // The game type is written by name, but the orientation as its enum number, so reordering
    // MyOrientation changes what the log shows.
    platform::LogDebug(platform::Format("{0}level start {1} {2} orientation {3}", kTag, GameTypeName(type), difficulty,
                                        static_cast<int>(orientation)));
}

void AnalyticsSink::UmengStartLevel(const std::string& levelName) {
    platform::LogDebug(platform::Format("{0}umeng level start {1}", kTag, levelName));
}

void AnalyticsSink::LogLevelComplete(GameType type, int difficulty, MyOrientation orientation) {
    platform::LogDebug(platform::Format("{0}level complete {1} {2} orientation {3}", kTag, GameTypeName(type),
                                        difficulty, static_cast<int>(orientation)));
}

void AnalyticsSink::UmengFinishLevel(const std::string& levelName) {
    platform::LogDebug(platform::Format("{0}umeng level finish {1}", kTag, levelName));
}

// Any status other than Start is written as Complete, so a new enum value would need its own case
// here.
void AnalyticsSink::SendProgression(ProgressionStatus status, const std::string& levelName) {
    platform::LogDebug(platform::Format("{0}progression {1} {2}", kTag,
                                        status == ProgressionStatus::Start ? "Start" : "Complete", levelName));
}

void AnalyticsSink::SendAttribution(const std::string& eventName, const std::string& key, const std::string& value) {
    platform::LogDebug(platform::Format("{0}attribution {1} {2} = {3}", kTag, eventName, key, value));
}

void AnalyticsSink::SendUserProgress() { platform::LogDebug(platform::Format("{0}user progress", kTag)); }

}  // namespace TorvelGame
