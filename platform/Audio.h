#pragma once

namespace platform {

// The audio device; silent when none opens.
class Audio {
public:
    explicit Audio(bool tryOpen);
};

}  // namespace platform
