#include "platform/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Strings.h"

namespace platform {

struct TextRasterizer::Layout {
    struct Piece {
        TTF_Font* font;
        std::string utf8;
        int x, width, ascent;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0, height = 0, ascent = 0;
    };
    std::vector<Line> lines;
    int width = 0, height = 0;
};

TextRasterizer::Layout TextRasterizer::LayOut(std::string_view text, int pixelSize, bool bold) {
    Layout layout;
    for (std::string& lineText : Split(text, '\n')) {
        std::erase(lineText, '\r');
        Layout::Line line;
        for (FontRun& run : fonts_.SplitRuns(lineText, bold)) {
            TTF_Font* font = run.face ? fonts_.Open(*run.face, pixelSize, bold) : nullptr;
            if (!font) continue;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h);
            line.pieces.push_back({font, std::move(run.utf8), line.width, w, TTF_FontAscent(font)});
            line.width += w;
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            line.height = std::max(line.height, TTF_FontLineSkip(font));
        }
        // An empty line still takes the height of a line of text.
        if (line.height == 0) line.height = pixelSize;
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

Vec2 TextRasterizer::Measure(std::string_view text, int pixelSize, bool bold) {
    Layout layout = LayOut(text, pixelSize, bold);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

int TextRasterizer::FitSize(std::string_view text, int pixelSize, bool bold, Vec2 bounds) {
    auto fits = [&](int size) {
        Vec2 block = Measure(text, size, bold);
        return block.x <= bounds.x && block.y <= bounds.y;
    };
    if (pixelSize <= 1 || fits(pixelSize)) return std::max(pixelSize, 1);
    // Text scales nearly linearly with the size: start from the proportional guess and step down.
    Vec2 full = Measure(text, pixelSize, bold);
    float ratio = std::min(full.x > 0 ? bounds.x / full.x : 1.f, full.y > 0 ? bounds.y / full.y : 1.f);
    int size = std::clamp(static_cast<int>(std::floor(pixelSize * ratio)), 1, pixelSize - 1);
    while (size > 1 && !fits(size)) --size;
    return size;
}

TextRasterizer::Raster TextRasterizer::Rasterise(std::string_view text, int pixelSize, bool bold, LineAlign align) {
    Raster raster;
    if (text.empty() || pixelSize <= 0) return raster;
    Layout layout = LayOut(text, pixelSize, bold);
    if (layout.width <= 0 || layout.height <= 0) return raster;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return raster;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    int top = 0;
    for (const Layout::Line& line : layout.lines) {
        int left = align == LineAlign::Left     ? 0
                   : align == LineAlign::Right ? layout.width - line.width
                                               : (layout.width - line.width) / 2;
        for (const Layout::Piece& piece : line.pieces) {
            SDL_Surface* drawn = TTF_RenderUTF8_Blended(piece.font, piece.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!drawn) continue;
            // Runs sit side by side on a shared baseline; copying (not blending) keeps the glyph alpha intact.
            SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
            SDL_Rect at{left + piece.x, top + line.ascent - piece.ascent, drawn->w, drawn->h};
            SDL_BlitSurface(drawn, nullptr, block, &at);
            SDL_FreeSurface(drawn);
        }
        top += line.height;
    }
    raster.surface = {block, SDL_FreeSurface};
    raster.width = layout.width;
    raster.height = layout.height;
    return raster;
}

}  // namespace platform
