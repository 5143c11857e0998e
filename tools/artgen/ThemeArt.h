#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tools/artgen/AtlasWriter.h"
#include "tools/artgen/CardArt.h"
#include "tools/artgen/TableArt.h"

namespace artgen {

// The theme thumbnails "Texture/theme_thumbnail": for every theme of the catalogue, its table background
// with a few cards dealt in its back and face style, 180 x 320 (the 9:16 of a portrait screen).
class ThemeArt {
public:
    struct Theme {
        std::string thumbnail, gameBg, cardBg;
        int cardStyle = 1;
    };
    // The themes of a "Theme/theme" text; false, with the reason on stderr, when it cannot be read or names
    // a background or card back the generator does not draw.
    static bool ReadCatalogue(const std::string& file, const TableArt& tables, std::vector<Theme>& themes);

    ThemeArt(CardArt& cards, const TableArt& tables, platform::Fonts& fonts, float density)
        : cards_(cards), tables_(tables), fonts_(fonts), density_(density) {}
    void AddTo(AtlasWriter& atlas, const std::vector<Theme>& themes);
    // A table of the theme at a size in pixels: background, stock and a few dealt columns.
    std::unique_ptr<Painter> Table(const Theme& theme, int width, int height);

private:
    // Cards are drawn once and reused by every table.
    const Painter& Face(int suit, int rank, int style);
    const Painter& Back(int number);

    std::map<std::tuple<int, int, int>, std::unique_ptr<Painter>> faces_;
    std::map<int, std::unique_ptr<Painter>> backs_;
    std::unique_ptr<Painter> shadow_;
    CardArt& cards_;
    const TableArt& tables_;
    platform::Fonts& fonts_;
    float density_;
};

}  // namespace artgen
