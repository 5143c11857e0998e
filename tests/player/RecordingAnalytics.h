/*
 * Turns analytics calls into lines of text in a list shared with the test, so a whole sequence,
 * with its order and arguments, can be compared at once.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "player/AnalyticsSink.h"

namespace testsupport {

// Installs itself as the analytics sink and keeps every call as one line of text.
class RecordingAnalytics : public TorvelGame::AnalyticsSink {
public:
    // The sink belongs to the runtime; the returned list lives as long as it does.
    static std::shared_ptr<std::vector<std::string>> Install() {
        // The sink and the caller share ownership, so the test can still read the list after the
        // sink is gone.
        auto calls = std::make_shared<std::vector<std::string>>();
        auto sink = std::make_unique<RecordingAnalytics>();
        // Must be set before the sink is handed over: Add writes through this pointer without a
        // check, so a recorder made without Install would fail on its first call.
        sink->calls_ = calls;
        TorvelGame::AnalyticsSink::Install(std::move(sink));
        return calls;
    }

    void LogEvent(const std::string& name) override { Add("event " + name); }
    void LogEvent(const std::string& name, const std::string& value) override { Add("event " + name + "=" + value); }
    void LogLevelStart(TorvelGame::GameType type, int difficulty, TorvelGame::MyOrientation orientation) override {
        Add("level start " + std::string(TorvelGame::GameTypeName(type)) + " " + std::to_string(difficulty) + " " +
            std::to_string(static_cast<int>(orientation)));
    }
    void UmengStartLevel(const std::string& levelName) override { Add("umeng start " + levelName); }
    void SendProgression(ProgressionStatus status, const std::string& levelName) override {
        Add(std::string(status == ProgressionStatus::Start ? "progression Start " : "progression Complete ") +
            levelName);
    }
    void SendAttribution(const std::string& eventName, const std::string& key, const std::string& value) override {
        // For example, "attribution af_game_start_3 af_start_times=3".
        Add("attribution " + eventName + " " + key + "=" + value);
    }

private:
    void Add(std::string call) { calls_->push_back(std::move(call)); }
    std::shared_ptr<std::vector<std::string>> calls_;
};

}  // namespace testsupport
