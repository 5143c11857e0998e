#pragma once

#include <memory>
#include <string>

#include "platform/Math.h"

struct SDL_Surface;

namespace platform {

// A decoded picture in memory (RGBA). Renderers make their own GPU or software textures from it on demand.
class Texture {
public:
    explicit Texture(SDL_Surface* surface);  // takes ownership
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;

private:
    SDL_Surface* surface_;
};

// A named region of a texture, in texture pixels (origin top left).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect region;
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
