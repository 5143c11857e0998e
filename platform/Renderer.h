#pragma once

#include "platform/Runtime.h"

namespace platform {

// Draws the scene into a window or an offscreen surface.
class Renderer {
public:
    explicit Renderer(const Runtime::Options& options);
    void DrawIfChanged(Scene& scene);
};

}  // namespace platform
