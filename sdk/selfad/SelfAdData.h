#pragma once

#include <memory>
#include <string>
#include <vector>

namespace TorvelSDK {

// One icon of the catalogue: a picture to show for an app, or for any app when `id` is empty.
struct SelfAdIconData {
    std::string icon;     // the name in the catalogue
    std::string iconUrl;  // the address, then the local file once loaded
    int priority = 1;
    std::string id;
    bool isLoaded = false;

    std::string ToString() const;
};

// One picture of a promoted app.
struct SelfAdUnitAsset {
    std::string assetName;
    std::string assetUrl;  // the address, then the local file once loaded
    int priority = 1;
    bool isLoaded = false;
};

// One promoted app. Every picture goes into assetsPortrait, whichever list of the catalogue it came from.
struct SelfAdUnitData {
    std::vector<std::shared_ptr<SelfAdUnitAsset>> assetsPortrait;
    std::vector<std::shared_ptr<SelfAdUnitAsset>> assetsLandscape;
    std::string url;
    int priority = 0;
    std::string id;
    std::string title;
    std::string desc;
    int reward = 0;
    bool packageInstalled = false;

    // Not installed, and at least one picture loaded.
    bool IsLoaded() const;
};

// What a cross-promotion dialog shows: a picture and where a tap on it leads.
struct SelfAdUnit {
    std::string assetName;
    std::string url;
    std::string texture;  // the picture's local file
};

}  // namespace TorvelSDK
