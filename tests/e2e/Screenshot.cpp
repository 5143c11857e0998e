/*
 * Loads a picture file and measures it: the constructor converts every file to one pixel format
 * and leaves `picture_` empty on failure, and the comparison averages over the pixels of a
 * rectangle.
 */
#include "tests/e2e/Screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

namespace e2e {

Screenshot::Screenshot(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot read " << file << ": " << IMG_GetError();
        return;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The converted surface is separate, so the loaded one is freed either way.
    SDL_FreeSurface(loaded);
    if (converted) picture_ = std::make_shared<platform::Texture>(converted);
}

double Screenshot::Difference(const Screenshot& other, const nlohmann::json& rect) const {
    double sum = 0;
    int pixels = 0;
    ForEachPixel(rect, [&](int x, int y) {
        const platform::Color a = At(x, y), b = other.At(x, y);
        sum += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
        ++pixels;
    });
    // A rectangle without pixels counts as alike.
    return pixels ? sum / pixels : 0;
}

float Luminance(platform::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace e2e
