#pragma once

#include "platform/Clock.h"

namespace platform {

class TweenManager {
public:
    void Update(const Clock& clock);
    bool HasActive() const;
};

}  // namespace platform
