// Draws the game's pictures.
// Usage: artgen <committed resources> <generated resources> [--preview <folder>] [--icons <folder> <size,...>]
// The committed resources give the theme catalogue whose thumbnails are drawn; everything drawn goes to the
// generated resources. With --preview, tables of every theme and contact sheets of the atlases are written too;
// with --icons, the application icon at each size as <folder>/<size>.png, for the desktop's icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Fonts.h"
#include "tools/artgen/AtlasWriter.h"
#include "tools/artgen/CardArt.h"
#include "tools/artgen/PngFile.h"
#include "tools/artgen/TableArt.h"
#include "tools/artgen/ThemeArt.h"
#include "tools/artgen/UiArt.h"

namespace {

// An atlas on a neutral grey, so that white signs and transparent edges can be judged by eye.
bool WriteContactSheet(const std::string& atlas, const std::string& file) {
    SDL_Surface* picture = IMG_Load(atlas.c_str());
    if (!picture) return false;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 96, 104, 112));
    SDL_BlitSurface(picture, nullptr, sheet, nullptr);
    bool saved = artgen::WritePng(sheet, file);
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(picture);
    return saved;
}

struct Arguments {
    std::string committed, generated, preview, icons;
    std::vector<int> iconSizes;
};

bool Parse(const std::vector<std::string>& args, Arguments& parsed) {
    std::vector<std::string> folders;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--preview" && i + 1 < args.size()) {
            parsed.preview = args[++i];
        } else if (args[i] == "--icons" && i + 2 < args.size()) {
            parsed.icons = args[++i];
            std::istringstream sizes(args[++i]);
            for (std::string size; std::getline(sizes, size, ',');) {
                int pixels = std::atoi(size.c_str());
                if (pixels < 1 || pixels > 512) return false;
                parsed.iconSizes.push_back(pixels);
            }
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.size() != 2) return false;
    parsed.committed = folders[0], parsed.generated = folders[1];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse({argv + 1, argv + argc}, args)) {
        std::cerr << "usage: artgen <committed resources> <generated resources> [--preview <folder>]"
                     " [--icons <folder> <size,...>]\n";
        return 2;
    }
    const std::string& committed = args.committed;
    const std::string& generated = args.generated;
    const std::string& preview = args.preview;
    platform::Fonts fonts;
    // Twice the reference density, so that pictures stay sharp in windows larger than the reference screen.
    const float density = 2;

    artgen::TableArt tables(fonts);
    std::vector<artgen::ThemeArt::Theme> themes;
    if (!artgen::ThemeArt::ReadCatalogue(committed + "/Theme/theme.json", tables, themes)) return 1;
    // The backgrounds need no fonts and nothing else drawn here, so they are painted meanwhile.
    std::future<bool> backgrounds = std::async(std::launch::async, [&] { return tables.WriteAll(generated); });

    artgen::CardArt cards(fonts, density);
    artgen::AtlasWriter cardAtlas(density);
    cards.AddTo(cardAtlas);
    artgen::ThemeArt themeArt(cards, tables, fonts, density);
    artgen::AtlasWriter thumbnails(density);
    themeArt.AddTo(thumbnails, themes);

    artgen::UiArt ui(fonts, cards, density);
    artgen::AtlasWriter uiAtlas(density);
    ui.AddTo(uiAtlas);
    artgen::AtlasWriter loadingAtlas(density);
    ui.AddLoadingTo(loadingAtlas);
    loadingAtlas.Add("backdrop", tables.SmoothFelt(360, 640));

    auto icon = ui.AppIcon(512);
    bool written = cardAtlas.Write(generated + "/Texture/Card") && thumbnails.Write(generated + "/Texture/theme_thumbnail") &&
                   uiAtlas.Write(generated + "/Texture/UI") && loadingAtlas.Write(generated + "/Texture/Loading") &&
                   icon->SavePng(generated + "/Icon/app_icon.png");
    for (int size : args.iconSizes)
        written = written && icon->Shrunk(size, size)->SavePng(args.icons + "/" + std::to_string(size) + ".png");
    written = backgrounds.get() && written;
    if (!written) return 1;
    if (preview.empty()) return 0;

    for (size_t i = 0; i < themes.size(); ++i) {
        if (!themeArt.Table(themes[i], 1080, 1920)->SavePng(preview + "/table_" + std::to_string(i + 1) + ".png"))
            return 1;
    }
    for (const char* atlas : {"Card", "theme_thumbnail", "UI", "Loading"})
        if (!WriteContactSheet(generated + "/Texture/" + atlas + ".png", preview + "/sheet_" + atlas + ".png")) return 1;
    return 0;
}
