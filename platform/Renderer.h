#pragma once

#include <string>

#include "platform/Runtime.h"

namespace platform {

// Draws the scene into a window or an offscreen surface.
class Renderer {
public:
    explicit Renderer(const Runtime::Options& options);
    void DrawIfChanged(Scene& scene);
    // Writes the last drawn frame as a PNG; false (and a logged reason) when it cannot.
    bool SaveScreenshot(const std::string& path);
};

}  // namespace platform
