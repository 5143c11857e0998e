/*
 * Holds a picture's pixels behind one SDL surface while their memory may belong to SDL, to pixels_
 * or to a renderer's storage. surface() collects a pending decode on first use, and PixelAt and
 * LendPixels go through it. LendPixels and TakePixelsBack copy the pixels between owners and
 * replace the surface, so a surface pointer obtained before either call must not be used after it.
 */
#include "platform/Sprite.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

Texture::Texture(SDL_Surface* surface)
    : width_(surface ? surface->w : 0), height_(surface ? surface->h : 0), surface_(surface) {}

Texture::Texture(int width, int height, std::future<DecodedPixels> pending)
    : width_(width), height_(height), pending_(std::move(pending)) {}

// A decode still running owns the memory it writes into; its result goes unused.
Texture::~Texture() { SDL_FreeSurface(surface_); }

SDL_Surface* Texture::surface() const {
    // get() leaves the future invalid, so the decode is collected once; after a failure later
    // calls return null without logging again.
    if (!pending_.valid()) return surface_;
    DecodedPixels decoded = pending_.get();
    if (!decoded.pixels) {
        LogWarning(decoded.error);
        return nullptr;
    }
    // Stored first because the surface only borrows this memory, which must live as long as it
    // does.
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
    // Copied bytewise, as a pixel need not lie at an address suited to a Uint32.
    SDL_memcpy(&pixel, row + x * picture->format->BytesPerPixel, picture->format->BytesPerPixel);
    SDL_UnlockSurface(picture);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, picture->format, &r, &g, &b, &a);
    return Color::Rgb8(r, g, b, a);
}

bool Texture::LendPixels(void* storage, int pitch) {
    SDL_Surface* own = surface();
    if (lent_ || !own || own->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(storage, width_, height_, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    // Nothing has been changed yet, so a failure leaves the texture with its own pixels.
    if (!view) return false;
    // With equal formats this is a copy that respects both pitches, which may differ by row
    // padding.
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, own->pixels, own->pitch, SDL_PIXELFORMAT_ARGB8888,
                      storage, pitch);
    // The old surface may point into pixels_, so it goes before that memory does.
    SDL_FreeSurface(own);
    pixels_.reset();
    surface_ = view;
    lent_ = true;
    return true;
}

void Texture::TakePixelsBack() {
    if (!lent_) return;
    // Widened before multiplying, so that a large picture's byte count does not overflow int.
    auto pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(width_) * height_ * 4);
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_ARGB8888, pixels.get(), width_ * 4);
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width_, height_, 32, width_ * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!own) LogError(std::string("resources: cannot take a picture's pixels back: ") + SDL_GetError());
    // Frees only the view; the storage behind it remains the renderer's.
    SDL_FreeSurface(surface_);
    // If wrapping failed the copy is dropped too, and surface() returns null from then on.
    pixels_ = own ? std::move(pixels) : nullptr;
    surface_ = own;
    lent_ = false;
}

}  // namespace platform
