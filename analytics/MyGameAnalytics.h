#pragma once

#include <string>

#include "player/GameType.h"
#include "services/MyOrientation.h"

namespace TorvelGame {

// The reporter that sends nothing: every call writes a debug line tagged "[GameAnalytics] ".
class MyGameAnalytics {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& value);
    static void LogLevelStart(GameType type, int difficulty, MyOrientation orientation);
    static void LogLevelComplete(GameType type, int difficulty, MyOrientation orientation);
};

}  // namespace TorvelGame
