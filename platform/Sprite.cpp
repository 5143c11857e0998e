#include "platform/Sprite.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

Texture::Texture(SDL_Surface* surface)
    : width_(surface ? surface->w : 0), height_(surface ? surface->h : 0), surface_(surface) {}

Texture::Texture(int width, int height, std::future<DecodedPixels> pending)
    : width_(width), height_(height), pending_(std::move(pending)) {}

// A decode still running is waited for by its future, which owns the memory it writes into.
Texture::~Texture() { SDL_FreeSurface(surface_); }

SDL_Surface* Texture::surface() const {
    if (!pending_.valid()) return surface_;
    DecodedPixels decoded = pending_.get();
    if (!decoded.pixels) {
        LogWarning(decoded.error);
        return nullptr;
    }
    pixels_ = std::move(decoded.pixels);
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), width_, height_, 32, width_ * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) LogWarning(std::string("resources: cannot wrap decoded pixels: ") + SDL_GetError());
    return surface_;
}

Color Texture::PixelAt(int x, int y) const {
    SDL_Surface* picture = surface();
    if (!picture || x < 0 || y < 0 || x >= picture->w || y >= picture->h) return Color::Clear();
    SDL_LockSurface(picture);
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + x * picture->format->BytesPerPixel, picture->format->BytesPerPixel);
    SDL_UnlockSurface(picture);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, picture->format, &r, &g, &b, &a);
    return Color::Rgb8(r, g, b, a);
}

}  // namespace platform
