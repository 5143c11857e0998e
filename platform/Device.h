#pragma once

#include "platform/Runtime.h"

namespace platform {

// Facts about the device the game runs on.
class Device {
public:
    explicit Device(const Runtime::Options& options);
};

}  // namespace platform
