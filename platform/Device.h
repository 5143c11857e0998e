#pragma once

#include <string>

#include "platform/Runtime.h"

namespace platform {

// How the screen is held.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Facts about the device the game runs on.
class Device {
public:
    explicit Device(const Runtime::Options& options);

    // The screen in pixels as currently held.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    ScreenOrientation orientation() const { return orientation_; }
    // The maker's model name ("iPad8,1", "Pixel 7"); empty when unknown.
    const std::string& modelName() const { return modelName_; }
    void SetModelName(std::string name) { modelName_ = std::move(name); }

private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    std::string modelName_;
};

}  // namespace platform
