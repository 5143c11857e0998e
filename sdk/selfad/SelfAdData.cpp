/*
 * Gives icons a log line and tells whether an app has anything to show.
 */
#include "sdk/selfad/SelfAdData.h"

#include <algorithm>

namespace TorvelSDK {

std::string SelfAdIconData::ToString() const {
    return "SelfAdIconData id: " + id + ", iconUrl: " + iconUrl + ", isLoaded: " + (isLoaded ? "True" : "False") +
           ", priority: " + std::to_string(priority);
}

// With no pictures at all any_of gives false, so such an app does not count as loaded.
bool SelfAdUnitData::IsLoaded() const {
    return !packageInstalled &&
           std::any_of(assetsPortrait.begin(), assetsPortrait.end(), [](const auto& asset) { return asset->isLoaded; });
}

}  // namespace TorvelSDK
