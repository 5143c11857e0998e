/*
 * Passes each report on to a single place: plain events and level starts or completions become
 * debug lines through MyGameAnalytics, level names go to the Umeng and GameAnalytics reporters,
 * user progress to the Firebase one, and attribution straight to the AppsFlyer client. The class
 * keeps no state, and no call fans out, so a caller that wants a level start both logged and sent
 * as progression has to make both calls.
 */
#include "analytics/AnalyticsReporters.h"

#include "analytics/FirebaseEvent.h"
#include "analytics/GAEvent.h"
#include "analytics/MyGameAnalytics.h"
#include "analytics/UmengEvent.h"
#include "platform/analytics/AnalyticsClient.h"

namespace TorvelGame {

void AnalyticsReporters::LogEvent(const std::string& name) { MyGameAnalytics::LogEvent(name); }

void AnalyticsReporters::LogEvent(const std::string& name, const std::string& value) {
    MyGameAnalytics::LogEvent(name, value);
}

void AnalyticsReporters::LogLevelStart(GameType type, int difficulty, MyOrientation orientation) {
    MyGameAnalytics::LogLevelStart(type, difficulty, orientation);
}

void AnalyticsReporters::UmengStartLevel(const std::string& levelName) {
    // Instance() may give null, and the report is then dropped silently; the GameAnalytics and
    // Firebase calls below are guarded in the same way.
    if (UmengEvent* umeng = UmengEvent::Instance()) umeng->UmengStartLevel(levelName);
}

void AnalyticsReporters::LogLevelComplete(GameType type, int difficulty, MyOrientation orientation) {
    MyGameAnalytics::LogLevelComplete(type, difficulty, orientation);
}

void AnalyticsReporters::UmengFinishLevel(const std::string& levelName) {
    if (UmengEvent* umeng = UmengEvent::Instance()) umeng->UmengFinishLevel(levelName);
}

void AnalyticsReporters::SendProgression(ProgressionStatus status, const std::string& levelName) {
    if (GAEvent* ga = GAEvent::Instance()) ga->SendProgression(status, levelName);
}

void AnalyticsReporters::SendAttribution(const std::string& eventName, const std::string& key,
                                         const std::string& value) {
    // No reporter stands in between, so neither a readiness check nor a debug line happens here.
    platform::AnalyticsClient::Of(platform::AnalyticsService::AppsFlyer).Report(eventName, {{key, value}});
}

void AnalyticsReporters::SendUserProgress() {
    if (FirebaseEvent* firebase = FirebaseEvent::Instance()) firebase->SendUserProgress();
}

}  // namespace TorvelGame
