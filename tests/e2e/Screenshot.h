#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace e2e {

// A picture the program saved with `shot`, read back to look at what the player saw.
class Screenshot {
public:
    // Fails the test (and reads as an empty picture) when the file is not a picture.
    explicit Screenshot(const std::string& file);

    platform::Color At(int x, int y) const { return picture_ ? picture_->PixelAt(x, y) : platform::Color::Clear(); }
    int width() const { return picture_ ? picture_->width() : 0; }
    int height() const { return picture_ ? picture_->height() : 0; }
    // The mean absolute difference of the colour channels of two pictures over a dumped rectangle [x, y, w, h],
    // 0 (alike) to 1.
    double Difference(const Screenshot& other, const nlohmann::json& rect) const;
    // How many pixels of the rectangle pass the test.
    template <class Test>
    int Count(const nlohmann::json& rect, Test test) const {
        int count = 0;
        ForEachPixel(rect, [&](int x, int y) { count += test(At(x, y)) ? 1 : 0; });
        return count;
    }

private:
    template <class Visit>
    static void ForEachPixel(const nlohmann::json& rect, Visit visit) {
        const int left = static_cast<int>(rect[0].get<float>()), top = static_cast<int>(rect[1].get<float>());
        const int right = left + static_cast<int>(rect[2].get<float>()), bottom = top + static_cast<int>(rect[3].get<float>());
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) visit(x, y);
    }

    std::shared_ptr<platform::Texture> picture_;
};

// Perceived brightness, 0 black to 1 white.
float Luminance(platform::Color c);

}  // namespace e2e
