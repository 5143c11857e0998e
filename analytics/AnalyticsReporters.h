#pragma once

#include "player/AnalyticsSink.h"

namespace TorvelGame {

// What the game's lower layers report, handed to the reporters: GameAnalytics, Firebase, AppsFlyer and the
// two that only write debug lines. The SDK host installs it when it starts.
class AnalyticsReporters : public AnalyticsSink {
public:
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& value) override;
    void LogLevelStart(GameType type, int difficulty, MyOrientation orientation) override;
    void UmengStartLevel(const std::string& levelName) override;
    void LogLevelComplete(GameType type, int difficulty, MyOrientation orientation) override;
    void UmengFinishLevel(const std::string& levelName) override;
    void SendProgression(ProgressionStatus status, const std::string& levelName) override;
    void SendAttribution(const std::string& eventName, const std::string& key, const std::string& value) override;
    void SendUserProgress() override;
};

}  // namespace TorvelGame
