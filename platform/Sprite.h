#pragma once

#include <memory>
#include <string>

#include "platform/Math.h"

struct SDL_Surface;

namespace platform {

// A decoded picture in memory (32-bit with alpha). Renderers make their own GPU or software textures from it
// on demand.
class Texture {
public:
    explicit Texture(SDL_Surface* surface);  // takes ownership
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    // Straight (not premultiplied) colour of one pixel; clear outside the picture.
    Color PixelAt(int x, int y) const;

private:
    SDL_Surface* surface_;
};

// A named region of a texture, in texture pixels (origin top left). Pictures drawn at a higher density than
// the reference pixels say so with pixelsPerUnit, so that their native size stays the designed one.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect region;
    float pixelsPerUnit = 1;
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
