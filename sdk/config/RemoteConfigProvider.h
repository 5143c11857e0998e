#pragma once

#include <string>
#include <vector>

#include "services/CsvParser.h"

namespace TorvelSDK {

class AdConfig;

// One row of the fallback CSV document; only key and value are used.
struct RemoteConfigObject {
    std::string key, type, value, segment, priority;
    static std::vector<TorvelGame::CsvMember<RemoteConfigObject>> CsvMembers();
};

// A source of the remote document.
class RemoteConfigProvider {
public:
    virtual ~RemoteConfigProvider() = default;
    bool ready = false;

    // Shared by every source of the runtime: whether the fallback has loaded, and its rows.
    static bool& isFromCDN();
    static std::vector<RemoteConfigObject>& configs();

    virtual void Init() {}
    virtual std::string GetValue(const std::string& key);
    // The value of the fallback's first row with the key, else "".
    std::string GetValueFromCache(const std::string& key) const;
    // Downloads the fallback CSV from the asset host (no delay, 3 retries); its rows replace `configs`.
    void FetchFromCDN();
};

// The hosted remote-configuration service, with the CSV fallback when "ad_provider" keeps coming back empty.
class HostedRemoteConfig : public RemoteConfigProvider {
public:
    explicit HostedRemoteConfig(AdConfig& owner) : owner_(owner) {}

    float retryDelay = 3;
    int maxRetryTimes = 5;
    bool isAvailable = false;
    // Shared by every source of the runtime.
    static int& retryTimes();
    static float& retryStartTime();

    void Init() override;
    std::string GetValue(const std::string& key) override;

private:
    void CheckAvailability(const std::string& value);
    AdConfig& owner_;
};

}  // namespace TorvelSDK
