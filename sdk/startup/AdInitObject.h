#pragma once

#include <string>

#include "sdk/ads/AdBase.h"

namespace TorvelSDK {

// What the front controller hands the host for each provider it wants started.
struct AdInitObject {
    std::string adName;
    platform::GameObject* canvasGo = nullptr;
    AdConfig* adConfig = nullptr;
    bool gdprConsent = true;
    AdEventCallback OnAdEvent;
};

}  // namespace TorvelSDK
