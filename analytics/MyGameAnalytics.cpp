/*
 * Builds debug lines for events and levels. Both level methods pick a key from the game type and
 * share LogLevel, so starts and completions have the same layout and differ only in that key.
 */
#include "analytics/MyGameAnalytics.h"

#include "platform/Log.h"
#include "platform/Strings.h"
#include "player/AnalyticsKey.h"

namespace TorvelGame {
namespace {

constexpr const char* kTag = "[GameAnalytics] ";

void LogLevel(const char* name, int difficulty, MyOrientation orientation) {
    // With difficulty 2 the line reads "[GameAnalytics] ", the key, " | 2-" and the orientation's
    // name.
    platform::LogDebug(platform::Format("{0}{1} | {2}-{3}", kTag, name, difficulty, OrientationName(orientation)));
}

}  // namespace

// The std::string in the middle is needed: two plain character pointers cannot be joined with +.
void MyGameAnalytics::LogEvent(const std::string& name) { platform::LogDebug(kTag + std::string("LogEvent ") + name); }

void MyGameAnalytics::LogEvent(const std::string& name, const std::string& value) {
    platform::LogDebug(kTag + std::string("LogEvent ") + name + " , value " + value);
}

void MyGameAnalytics::LogLevelStart(GameType type, int difficulty, MyOrientation orientation) {
    // Any type other than Daily is logged under the new-game key.
    LogLevel(type == GameType::Daily ? AnalyticsKey::Level_Daily_Start : AnalyticsKey::Level_NewGame_Start, difficulty,
             orientation);
}

void MyGameAnalytics::LogLevelComplete(GameType type, int difficulty, MyOrientation orientation) {
    LogLevel(type == GameType::Daily ? AnalyticsKey::Level_Daily_Complete : AnalyticsKey::Level_NewGame_Complete,
             difficulty, orientation);
}

}  // namespace TorvelGame
