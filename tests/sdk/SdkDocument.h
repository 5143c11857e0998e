#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/ads/AdSdk.h"
#include "sdk/config/AdConfig.h"
#include "sdk/config/RemoteConfigProvider.h"

namespace sdktest {

// A remote document already in hand, as a source of the configuration.
class DocumentProvider : public TorvelSDK::RemoteConfigProvider {
public:
    explicit DocumentProvider(std::map<std::string, std::string> values) : values_(std::move(values)) { ready = true; }
    std::string GetValue(const std::string& key) override {
        auto it = values_.find(key);
        return it == values_.end() ? "" : it->second;
    }

private:
    std::map<std::string, std::string> values_;
};

// The front controller holding a configuration read from the document.
inline TorvelSDK::AdSdk& SdkWithDocument(std::map<std::string, std::string> document) {
    TorvelSDK::AdSdk& sdk = *TorvelSDK::AdSdk::Instance();
    sdk.adConfig = std::make_unique<TorvelSDK::AdConfig>();
    sdk.adConfig->remoteConfig = std::make_unique<DocumentProvider>(std::move(document));
    sdk.adConfig->OnAdConfigReady();
    return sdk;
}

}  // namespace sdktest
