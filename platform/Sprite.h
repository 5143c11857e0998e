#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "platform/Math.h"

struct SDL_Surface;

namespace platform {

// Pixels in the renderers' layout (ARGB8888), row after row without padding, or why there are none.
struct DecodedPixels {
    std::unique_ptr<uint8_t[]> pixels;
    std::string error;
};

// A decoded picture in memory (32-bit with alpha). Renderers make their own GPU or software textures from it
// on demand. A picture may still be decoding on a worker thread: its size is known at once, and the first
// call that needs its pixels waits for them.
class Texture {
public:
    explicit Texture(SDL_Surface* surface);  // takes ownership
    // A failed decode leaves no surface and logs its error when the pixels are first asked for.
    Texture(int width, int height, std::future<DecodedPixels> pending);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Null when the picture could not be decoded.
    SDL_Surface* surface() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Straight (not premultiplied) colour of one pixel; clear outside the picture.
    Color PixelAt(int x, int y) const;

    // A software renderer's texture keeps a full copy of a picture where the program can reach it: the
    // picture moves its pixels there (ARGB8888, `pitch` bytes a row) instead of keeping a second copy, and
    // reads them there until it takes them back, which the renderer does before its texture goes. False
    // when the pixels stay where they are (not decoded, another layout, or lent already).
    bool LendPixels(void* storage, int pitch);
    void TakePixelsBack();

private:
    int width_, height_;
    mutable std::future<DecodedPixels> pending_;
    mutable std::unique_ptr<uint8_t[]> pixels_;
    mutable SDL_Surface* surface_ = nullptr;
    bool lent_ = false;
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
