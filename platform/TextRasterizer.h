#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

struct SDL_Surface;

namespace platform {

class Fonts;

enum class LineAlign { Left, Center, Right };

// Lays out and draws text (lines split at '\n', each split into runs per font) into a white-on-clear
// surface; the renderer tints it when it draws.
class TextRasterizer {
public:
    struct Raster {
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, nullptr};
        int width = 0, height = 0;
    };

    explicit TextRasterizer(Fonts& fonts) : fonts_(fonts) {}

    // A `wrapWidth` above 0 breaks lines longer than that many pixels at spaces and between CJK characters,
    // into lines of about even length.

    // Size in pixels of the laid-out block.
    Vec2 Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth = 0);
    // The largest pixel size up to `pixelSize` at which the block fits `bounds` pixels (at least 1).
    int FitSize(std::string_view text, int pixelSize, bool bold, Vec2 bounds, int wrapWidth = 0);
    // No surface for empty text.
    Raster Rasterise(std::string_view text, int pixelSize, bool bold, LineAlign align, int wrapWidth = 0);

private:
    struct Layout;
    struct Line;
    Layout LayOut(std::string_view text, int pixelSize, bool bold, int wrapWidth);
    Line LayOutLine(const std::string& text, int pixelSize, bool bold);
    std::vector<std::string> Wrap(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    // Wrap's lines, made as even as their number allows.
    std::vector<std::string> BalancedWrap(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    Fonts& fonts_;
};

}  // namespace platform
