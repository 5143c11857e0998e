// Draws the game's placeholder art. Usage: artgen <resources folder>
#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

#include "platform/Fonts.h"
#include "tools/artgen/AtlasWriter.h"
#include "tools/artgen/CardArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: artgen <resources folder>\n";
        return 2;
    }
    std::string resources = argv[1];
    platform::Fonts fonts;
    // Twice the reference density, so that cards stay sharp in windows larger than the reference screen.
    const float density = 2;
    artgen::AtlasWriter cards(density);
    artgen::CardArt(fonts, density).AddTo(cards);
    return cards.Write(resources + "/Texture/Card") ? 0 : 1;
}
