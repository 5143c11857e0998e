#include "platform/Sprite.h"

#include <SDL.h>

namespace platform {

Texture::Texture(SDL_Surface* surface) : surface_(surface) {}

Texture::~Texture() { SDL_FreeSurface(surface_); }

int Texture::width() const { return surface_ ? surface_->w : 0; }

int Texture::height() const { return surface_ ? surface_->h : 0; }

Color Texture::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    SDL_LockSurface(surface_);
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
    SDL_UnlockSurface(surface_);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return Color::Rgb8(r, g, b, a);
}

}  // namespace platform
