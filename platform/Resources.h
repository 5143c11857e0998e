#pragma once

namespace platform {

class Folders;

// Sprites, atlases and text resources by name.
class Resources {
public:
    explicit Resources(const Folders& folders);
};

}  // namespace platform
