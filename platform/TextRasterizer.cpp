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

struct TextRasterizer::Line {
    struct Piece {
        TTF_Font* font;
        std::string utf8;
        int x, width, ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, height = 0, ascent = 0;
};

struct TextRasterizer::Layout {
    std::vector<Line> lines;
    int width = 0, height = 0;
};

namespace {

// Ideographs, kana and Hangul may break anywhere; other scripts break at spaces.
bool BreaksAnywhere(char32_t c) { return c >= 0x2E80 && c < 0xFB00; }

void TrimTrailingSpaces(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

TextRasterizer::Line TextRasterizer::LayOutLine(const std::string& text, int pixelSize, bool bold) {
    Line line;
    for (FontRun& run : fonts_.SplitRuns(text, bold)) {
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
    return line;
}

std::vector<std::string> TextRasterizer::Wrap(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    std::vector<std::string> lines;
    std::string current, piece;
    // A piece that does not fit ends the line before it; one longer than a line stands alone.
    auto place = [&] {
        std::string longer = current + piece;
        TrimTrailingSpaces(longer);
        if (!current.empty() && LayOutLine(longer, pixelSize, bold).width > wrapWidth) {
            TrimTrailingSpaces(current);
            lines.push_back(std::move(current));
            current = std::move(piece);
        } else {
            current += piece;
        }
        piece.clear();
    };
    for (char32_t c : DecodeUtf8(text)) {
        if (BreaksAnywhere(c) && !piece.empty()) place();
        AppendUtf8(piece, c);
        if (c == U' ' || BreaksAnywhere(c)) place();
    }
    place();
    TrimTrailingSpaces(current);
    lines.push_back(std::move(current));
    return lines;
}

std::vector<std::string> TextRasterizer::BalancedWrap(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    std::vector<std::string> lines = Wrap(text, pixelSize, bold, wrapWidth);
    if (lines.size() < 2) return lines;
    // The narrowest width that still needs no more lines: the words spread evenly, and the last line never
    // holds a lone word that the lines above could have made room for.
    int fits = wrapWidth, tooNarrow = wrapWidth / static_cast<int>(lines.size()) - 1;
    while (fits - tooNarrow > 1) {
        const int width = (fits + tooNarrow) / 2;
        if (Wrap(text, pixelSize, bold, width).size() == lines.size())
            fits = width;
        else
            tooNarrow = width;
    }
    return Wrap(text, pixelSize, bold, fits);
}

TextRasterizer::Layout TextRasterizer::LayOut(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    Layout layout;
    for (std::string& paragraph : Split(text, '\n')) {
        std::erase(paragraph, '\r');
        for (const std::string& lineText :
             wrapWidth > 0 ? BalancedWrap(paragraph, pixelSize, bold, wrapWidth) : std::vector<std::string>{paragraph}) {
            Line line = LayOutLine(lineText, pixelSize, bold);
            layout.width = std::max(layout.width, line.width);
            layout.height += line.height;
            layout.lines.push_back(std::move(line));
        }
    }
    return layout;
}

Vec2 TextRasterizer::Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    Layout layout = LayOut(text, pixelSize, bold, wrapWidth);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

int TextRasterizer::FitSize(std::string_view text, int pixelSize, bool bold, Vec2 bounds, int wrapWidth) {
    auto fits = [&](int size) {
        Vec2 block = Measure(text, size, bold, wrapWidth);
        return block.x <= bounds.x && block.y <= bounds.y;
    };
    if (pixelSize <= 1 || fits(pixelSize)) return std::max(pixelSize, 1);
    // A line scales nearly linearly with the size: start from the proportional guess. Wrapped text at a smaller
    // size takes fewer lines than the full size's block, so the guess can be low as well as high.
    Vec2 full = Measure(text, pixelSize, bold, wrapWidth);
    float ratio = std::min(full.x > 0 ? bounds.x / full.x : 1.f, full.y > 0 ? bounds.y / full.y : 1.f);
    int size = std::clamp(static_cast<int>(std::floor(pixelSize * ratio)), 1, pixelSize - 1);
    if (fits(size)) {
        while (size + 1 < pixelSize && fits(size + 1)) ++size;
    } else {
        while (size > 1 && !fits(--size)) {
        }
    }
    return size;
}

TextRasterizer::Raster TextRasterizer::Rasterise(std::string_view text, int pixelSize, bool bold, LineAlign align,
                                                 int wrapWidth) {
    Raster raster;
    if (text.empty() || pixelSize <= 0) return raster;
    Layout layout = LayOut(text, pixelSize, bold, wrapWidth);
    if (layout.width <= 0 || layout.height <= 0) return raster;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return raster;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    int top = 0;
    for (const Line& line : layout.lines) {
        int left = align == LineAlign::Left     ? 0
                   : align == LineAlign::Right ? layout.width - line.width
                                               : (layout.width - line.width) / 2;
        for (const Line::Piece& piece : line.pieces) {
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
