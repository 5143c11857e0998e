#pragma once

namespace platform {

class Runtime;

// Pointer, keyboard and window events turned into scene events.
class Input {
public:
    explicit Input(Runtime& runtime);
    void ProcessEvents();
};

}  // namespace platform
