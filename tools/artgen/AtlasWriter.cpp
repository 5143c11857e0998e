/*
 * Lays the added pictures out in rows on one surface and writes that surface with a JSON map from
 * name to rectangle. Write first settles all positions from the painters' sizes, then creates the
 * surface at its final height and copies the pictures in. It leaves the entries untouched.
 */
#include "tools/artgen/AtlasWriter.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "tools/artgen/PngFile.h"

namespace artgen {

namespace {
constexpr int kMinimumWidth = 1024;
constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours into a sprite
}  // namespace

void AtlasWriter::Add(std::string name, std::unique_ptr<Painter> picture) {
    entries_.push_back({std::move(name), std::move(picture)});
}

bool AtlasWriter::Write(const std::string& path) const {
    std::vector<const Entry*> order;
    for (const Entry& entry : entries_) order.push_back(&entry);
    // Tallest first means the first picture sets its row's height. The sort is stable, so equal
    // heights keep the order of Add and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry* a, const Entry* b) { return a->picture->height() > b->picture->height(); });
    struct Placed {
        const Entry* entry;
        int x, y;
    };
    // Wide enough for the widest picture, in powers of two as texture sizes like.
    int atlasWidth = kMinimumWidth;
    // A picture 1021 wide needs 1025 with padding and doubles the width to 2048. Afterwards every
    // picture fits on a fresh row, so one wrap below is enough.
    for (const Entry* entry : order)
        while (entry->picture->width() + 2 * kPadding > atlasWidth) atlasWidth *= 2;
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (const Entry* entry : order) {
        if (x + entry->picture->width() + kPadding > atlasWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        placed.push_back({entry, x, y});
        x += entry->picture->width() + kPadding;
        rowHeight = std::max(rowHeight, entry->picture->height());
    }
    int height = y + rowHeight + kPadding;

    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, atlasWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(atlas, nullptr, 0);
    nlohmann::json sprites = nlohmann::json::object();
    for (const Placed& p : placed) {
        SDL_Surface* picture = p.entry->picture->ToSurface();
        // Blending onto the transparent atlas would multiply the colours by their alpha; a plain
        // copy keeps both as painted.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_Rect at{p.x, p.y, picture->w, picture->h};
        SDL_BlitSurface(picture, nullptr, atlas, &at);
        // Stored as [x, y, width, height]; a repeated name would replace the earlier rectangle.
        sprites[p.entry->name] = {p.x, p.y, picture->w, picture->h};
        SDL_FreeSurface(picture);
    }
    bool saved = WritePng(atlas, path + ".png");
    SDL_FreeSurface(atlas);
    if (!saved) return false;
    std::ofstream json(path + ".json");
    json << nlohmann::json{{"pixelsPerUnit", pixelsPerUnit_}, {"sprites", sprites}}.dump(1) << "\n";
    if (!json) {
        std::cerr << "artgen: cannot write " << path << ".json\n";
        return false;
    }
    return true;
}

}  // namespace artgen
