#pragma once

#include <string>

#include "player/GameType.h"
#include "player/ReplaceableService.h"
#include "services/MyOrientation.h"

namespace TorvelGame {

// Where game code reports play milestones. The analytics reporters replace it; until then every call only
// writes a debug line.
class AnalyticsSink : public ReplaceableService<AnalyticsSink> {
public:
    enum class ProgressionStatus { Start, Complete };

    // The log-only reporter's named event, with or without a value (names in AnalyticsKey).
    virtual void LogEvent(const std::string& name);
    virtual void LogEvent(const std::string& name, const std::string& value);
    // The log-only reporter's level-start line.
    virtual void LogLevelStart(GameType type, int difficulty, MyOrientation orientation);
    virtual void UmengStartLevel(const std::string& levelName);
    // The log-only reporter's level-complete line.
    virtual void LogLevelComplete(GameType type, int difficulty, MyOrientation orientation);
    virtual void UmengFinishLevel(const std::string& levelName);
    // A GameAnalytics progression event.
    virtual void SendProgression(ProgressionStatus status, const std::string& levelName);
    // An attribution event: a name with a one-entry value map.
    virtual void SendAttribution(const std::string& eventName, const std::string& key, const std::string& value);
    // The once-only milestones of games started and won; when a new game is started.
    virtual void SendUserProgress();
};

}  // namespace TorvelGame
