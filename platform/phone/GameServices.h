#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform::phone {

// The hosted game-services platform of the simulated phone and its key-value remote-configuration service.
// The service is asked at the runtime's remote-configuration address for a JSON object; each of its
// members is a key, and a value that is not a text counts as its JSON text.
class GameServices {
public:
    static GameServices& Current();

    // The platform's start; `done` runs on a later frame.
    void InitializeAsync(std::function<void()> done);
    bool initialized() const { return initialized_; }

    struct ConfigResponse {
        std::string origin;  // "Remote" when the service answered, else "Default"
        std::string status;  // "Success" or "Failed"
        std::string body;    // the service's answer as received, or what went wrong
    };
    // One request for the app's configuration; `done` runs on the main thread when it ends.
    void FetchConfigs(const std::map<std::string, std::string>& userAttributes,
                      const std::map<std::string, std::string>& appAttributes,
                      std::function<void(const ConfigResponse&)> done);
    // A key of the last successful fetch, else the default.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

private:
    bool initialized_ = false;
    std::map<std::string, std::string> configs_;
};

}  // namespace platform::phone
