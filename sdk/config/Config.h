#pragma once

#include <string>

namespace TorvelSDK {

// The build-time settings resource "TorvelSDKConfig/config" as JSON members.
struct ConfigObject {
    int BannerPosition = 0;
    int AdOrientation = 0;
    int BiddingTimeout = 0;
};

// The SDK's build-time settings, read once when the SDK starts. One set per runtime.
class Config {
public:
    static constexpr const char* VERSION = "1.6.0";
    static constexpr const char* RESOURCE = "TorvelSDKConfig/config";

    int BANNER_POSITION = 0;  // 1: banners at the top; anything else: at the bottom
    int AD_ORIENTATION = 0;   // 1: cross-promotion pictures of the landscape list
    int BIDDING_TIMEOUT = 10;  // seconds the bidding network may take before adapters are made anyway

    static Config& Current();
    // Logs the version, reads the resource and copies it in. A resource that is missing or not a JSON
    // object keeps the settings as they are, with an error line.
    static void Init();
    static void UpdateConfig(const ConfigObject& object);
};

}  // namespace TorvelSDK
