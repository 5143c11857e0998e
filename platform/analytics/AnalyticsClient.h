#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/Routine.h"

namespace platform {

enum class AnalyticsService { GameAnalytics, Firebase, AppsFlyer };

// The stand-in of one outside analytics client. Every event reported becomes one JSON line (service, name,
// values, local time) in "analytics.jsonl" in the data folder, which the three clients share and which keeps
// one old file (".1") once it reaches 1 MB. On the phone with an analytics address (--analytics-server), the
// line also waits in the service's outbox ("analytics-outbox/<service>.jsonl") until a batch holding it has
// been posted to <address>/<service in lower case>, in later runs if need be; a failed post is tried again,
// later and later. Events reported before the client has started wait in the outbox too. The files are
// written off the main thread; when one cannot be written (a full disk, a read-only folder) every client
// gives up keeping events for the rest of the run.
class AnalyticsClient {
public:
    static AnalyticsClient& Of(AnalyticsService service);
    static const char* Name(AnalyticsService service);

    static constexpr size_t MAX_LOG_BYTES = 1 << 20;
    static constexpr size_t MAX_OUTBOX_BYTES = 1 << 20;
    static constexpr size_t BATCH_EVENTS = 50;
    static constexpr double FIRST_RETRY_SECONDS = 2, LAST_RETRY_SECONDS = 300;

    // The client's start (initialised, ready, started: each service names it its own way).
    void Start();
    bool started() const { return started_; }
    void Report(std::string_view name, nlohmann::ordered_json values = nlohmann::ordered_json::object());
    // A custom dimension (1 to 3) that the lines of later events carry, under "dimensions".
    void SetCustomDimension(int index, std::string value);
    // The client's check of what it needs on the device, answered on a later frame: "Available", or on a phone
    // whose Google Play services cannot serve Firebase "Missing", "Disabled" or "UpdateRequired".
    void CheckDependencies(std::function<void(const std::string& status)> done);

    struct Shared;
    AnalyticsClient(AnalyticsService service, std::shared_ptr<Shared> shared);

private:
    void Upload();
    Routine Uploading();

    AnalyticsService service_;
    std::shared_ptr<Shared> shared_;
    std::string address_;  // empty: nothing is posted
    nlohmann::ordered_json dimensions_ = nlohmann::ordered_json::object();
    bool started_ = false;
    bool uploading_ = false;
    bool reportedSinceLook_ = false;
};

}  // namespace platform
