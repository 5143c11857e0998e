/*
 * Makes small pictures in memory for tests, so that they need no image files: a function paints a
 * texture pixel by pixel, and a texture can be wrapped as a sprite.
 */
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace testsupport {

// A picture whose pixels come from a function of their position.
inline std::shared_ptr<platform::Texture> MakePicture(int w, int h,
                                                      const std::function<platform::Color(int x, int y)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            platform::Color c = paint(x, y);
            // Rounds to the nearest byte: 0.2 gives 51 and 0.8 gives 204. Components must lie
            // within 0 to 1 to fit.
            auto byte = [](float v) { return static_cast<Uint8>(v * 255 + 0.5f); };
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
        }
    return std::make_shared<platform::Texture>(surface);
}

inline platform::SpritePtr MakeSprite(std::shared_ptr<platform::Texture> texture) {
    // The size is read before the next statement moves the texture away.
    platform::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<platform::Sprite>(platform::Sprite{"test", std::move(texture), whole});
}

}  // namespace testsupport
