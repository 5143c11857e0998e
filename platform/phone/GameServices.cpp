/*
 * Simulates the start of the game services and fetches remote configuration into a key-value map.
 * FetchConfigs fills the map when a good answer arrives, and GetString reads it at any time,
 * giving the caller's default for keys it lacks.
 */
#include "platform/phone/GameServices.h"

#include "platform/Device.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/phone/ServiceCall.h"

namespace platform::phone {
namespace {

// The flag is written a frame later, so the object that owns it must still exist then. It is set
// before `done` runs, so `done` already sees the services as initialised.
Routine FinishInitialising(bool* initialized, std::function<void()> done) {
    co_await NextFrame{};
    *initialized = true;
    if (done) done();
}

}  // namespace

GameServices& GameServices::Current() { return Runtime::Current().singletons().GetOrCreate<GameServices>(); }

void GameServices::InitializeAsync(std::function<void()> done) {
    Runtime::Current().routines().Start(FinishInitialising(&initialized_, std::move(done)));
}

void GameServices::FetchConfigs(const std::map<std::string, std::string>& userAttributes,
                                const std::map<std::string, std::string>& appAttributes,
                                std::function<void(const ConfigResponse&)> done) {
    Runtime& runtime = Runtime::Current();
    Query query{{"appId", runtime.device().appIdentifier()}};
    // User attributes go before app attributes, and a name found in both is sent twice.
    for (const auto& attributes : {userAttributes, appAttributes})
        for (const auto& [name, value] : attributes) query.emplace_back(name, value);
    CallService(runtime.options().services.remoteConfig, "", query,
                [this, done = std::move(done)](const ServiceAnswer& answer) {
                    // The response starts out as a failure, and only a JSON object turns it into a
                    // success.
                    ConfigResponse response{"Default", "Failed", answer.ok() ? answer.body : answer.error};
                    if (answer.ok() && !answer.json.is_object()) response.body = "the answer is not a JSON object";
                    if (answer.ok() && answer.json.is_object()) {
                        // Cleared only on success: a failed fetch keeps the earlier values, while
                        // a good one also drops keys the new answer lacks.
                        configs_.clear();
                        // A text is stored without its JSON quotes; other values are stored as
                        // JSON, so 5 becomes "5" and true becomes "true".
                        for (const auto& [key, value] : answer.json.items())
                            configs_[key] = value.is_string() ? value.get<std::string>() : value.dump();
                        response.origin = "Remote";
                        response.status = "Success";
                    }
                    done(response);
                });
}

std::string GameServices::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = configs_.find(key);
    return it == configs_.end() ? defaultValue : it->second;
}

}  // namespace platform::phone
