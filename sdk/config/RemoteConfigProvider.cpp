/*
 * Supplies configuration values by key, from the hosted service or from a CSV document once that
 * has been loaded. Init fetches the hosted values and notifies the owning AdConfig, whose reads
 * then come back through GetValue. Empty answers for "ad_provider" are counted there, and after
 * enough of them the CSV is downloaded through AssetDownloader. The retry state and the CSV rows
 * are shared by the runtime, so a new provider object carries on where the last one stopped.
 */
#include "sdk/config/RemoteConfigProvider.h"

#include <sstream>

#include "analytics/TorvelUtils.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/phone/GameServices.h"
#include "sdk/ads/AssetDownloader.h"
#include "sdk/config/AdConfig.h"

namespace TorvelSDK {
namespace {

struct RemoteConfigShared {
    bool isFromCDN = false;
    std::vector<RemoteConfigObject> configs;
    int retryTimes = 0;
    float retryStartTime = 0;
};

RemoteConfigShared& shared() { return platform::Runtime::Current().singletons().GetOrCreate<RemoteConfigShared>(); }

constexpr const char* kCdnFolder = "torvel/kelvo_remote_config/";

}  // namespace

std::vector<TorvelGame::CsvMember<RemoteConfigObject>> RemoteConfigObject::CsvMembers() {
    using TorvelGame::CsvField;
    return {CsvField("key", &RemoteConfigObject::key), CsvField("type", &RemoteConfigObject::type),
            CsvField("value", &RemoteConfigObject::value), CsvField("segment", &RemoteConfigObject::segment),
            CsvField("priority", &RemoteConfigObject::priority)};
}

bool& RemoteConfigProvider::isFromCDN() { return shared().isFromCDN; }

std::vector<RemoteConfigObject>& RemoteConfigProvider::configs() { return shared().configs; }

std::string RemoteConfigProvider::GetValue(const std::string&) { return ""; }

std::string RemoteConfigProvider::GetValueFromCache(const std::string& key) const {
    for (const RemoteConfigObject& row : configs())
        if (row.key == key) return row.value;
    return "";
}

// The callback touches only shared state and captures nothing, so it does not depend on this
// provider still existing. If every attempt fails it is not called, and isFromCDN stays false.
void RemoteConfigProvider::FetchFromCDN() {
    platform::Runtime& runtime = platform::Runtime::Current();
    const std::string& host = runtime.options().services.assetHost;
    const std::string url = host.empty() ? ""
                                         : (host.back() == '/' ? host : host + "/") + kCdnFolder +
                                               runtime.device().appIdentifier() + ".csv";
    AssetDownloader::Instance().DownloadContent(url, 0, 3, [](const std::string& text) {
        std::istringstream csv(text);
        try {
            // Parsing finishes before the assignment, so a document that throws leaves the earlier
            // rows and the flag as they were.
            configs() = TorvelGame::CsvParser::LoadObjects<RemoteConfigObject>(csv, true);
        } catch (const std::exception& failure) {
            platform::LogError(std::string("RemoteConfig: the fallback document cannot be read: ") + failure.what());
            return;
        }
        isFromCDN() = true;
        TorvelUtils::Log("RemoteConfig fallback loaded, rows = " + std::to_string(configs().size()));
    });
}

int& HostedRemoteConfig::retryTimes() { return shared().retryTimes; }

float& HostedRemoteConfig::retryStartTime() { return shared().retryStartTime; }

// The callback holds this and owner_, so both must still exist when the answer comes. On any
// status but "Success" ready stays false, and GetValue keeps returning an empty string.
void HostedRemoteConfig::Init() {
    platform::phone::GameServices::Current().FetchConfigs(
        {}, {}, [this](const platform::phone::GameServices::ConfigResponse& response) {
            TorvelUtils::Log("RemoteConfig fetched, origin = " + response.origin + ", status = " + response.status +
                             ", body = " + response.body);
            if (response.status != "Success") {
                platform::LogError("RemoteConfig: the remote configuration could not be fetched (" + response.body +
                                   "); no ads in this run");
                return;
            }
            // Set before the owner is told, because OnAdConfigReady reads its options through
            // GetValue at once.
            ready = true;
            owner_.OnAdConfigReady();
        });
}

std::string HostedRemoteConfig::GetValue(const std::string& key) {
    std::string value;
    if (ready) {
        value = platform::phone::GameServices::Current().GetString(key, "");
        if (isFromCDN()) {
            // Once loaded, the rows replace the hosted service completely: a key they lack reads
            // as empty even if the service has a value.
            value = GetValueFromCache(key);
        } else if (!isAvailable && key == "ad_provider") {
            CheckAvailability(value);
        }
    }
    TorvelUtils::Log("RemoteConfig GetValue key = " + key + ", value = " + value + ", ready = " +
                     (ready ? "True" : "False"));
    return value;
}

// Nothing here runs on a timer; each step is taken by a read of "ad_provider" that comes back
// empty. One read opens a wait by storing the time, a read at least 3 seconds later clears it, and
// the next opens another. With the default limits and a clock past 0, the fifth wait is opened by
// the ninth empty read at the earliest, and the tenth starts the download, 12 seconds or more
// after the first. A start time of 0 means no wait is open.
void HostedRemoteConfig::CheckAvailability(const std::string& value) {
    if (isAvailable) return;
    if (!value.empty()) {
        isAvailable = true;
        return;
    }
    if (retryTimes() >= maxRetryTimes) {
        FetchFromCDN();
    } else if (retryStartTime() != 0) {
        const float now = static_cast<float>(platform::Runtime::Current().clock().time());
        if (now - retryStartTime() >= retryDelay) retryStartTime() = 0;
    } else {
        retryTimes() += 1;
        retryStartTime() = static_cast<float>(platform::Runtime::Current().clock().time());
    }
}

}  // namespace TorvelSDK
