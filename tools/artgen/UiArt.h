#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/artgen/AtlasWriter.h"
#include "tools/artgen/CardArt.h"
#include "tools/artgen/Painter.h"

namespace platform {
class Fonts;
}

namespace artgen {

// The interface atlas "Texture/UI". Icons and arrows are white, for the screens to tint; the rest is drawn
// in its own colours. Sprites and their designed sizes:
//   icon_{newgame,undo,hint,daily,statistics,options,theme}  64 x 64  menu bar
//   icon_{close,back,play,lock,video,check,gift,sound_on,sound_off,star}  64 x 64
//   arrow_{left,right,down}                  48 x 48  calendar months, fold arrow
//   button_{green,blue,orange,gray}         260 x 84  button_round, button_round_red 96 x 96
//   panel_dialog 600 x 720, panel_title 520 x 90, menubar_bg 720 x 112, row_bg 640 x 64, toast_bg 160 x 110
//   frame_thumbnail 196 x 336, frame_selected 196 x 336
//   badge_{inuse,video,win} 56 x 56, badge_dot 24 x 24
//   crown, crown_gray 96 x 80; medal_{gold,silver,bronze,locked} 120 x 150; burst 360 x 360 (behind an award)
//   day_cell, day_cell_today, day_cell_selected 80 x 80
//   toggle_on, toggle_off 104 x 56; radio_on, radio_off 44 x 44
//   slider_track, slider_fill 400 x 16; slider_handle 44 x 44
// The loading screen's own small atlas "Texture/Loading", so that its first frame waits for no other picture:
//   progress_bg, progress_fill 480 x 24; loading_logo 400 x 320; backdrop 180 x 320 (drawn by the table art,
//   stretched over the screen)
class UiArt {
public:
    UiArt(platform::Fonts& fonts, CardArt& cards, float density) : fonts_(fonts), cards_(cards), density_(density) {}
    void AddTo(AtlasWriter& atlas);
    void AddLoadingTo(AtlasWriter& atlas);
    // The application icon, `size` pixels square.
    std::unique_ptr<Painter> AppIcon(int size);

private:
    // Draws in a picture's unit square (x and y in 0..1 of its width).
    using UnitShape = std::function<bool(Vec2 unit)>;
    std::unique_ptr<Painter> Canvas(float width, float height);
    std::unique_ptr<Painter> Icon(const UnitShape& shape, float size = 64);
    std::unique_ptr<Painter> Button(Color colour, float width, float height);
    std::unique_ptr<Painter> Panel();
    std::unique_ptr<Painter> Title();
    std::unique_ptr<Painter> Bar(float width, float height, Color top, Color bottom, float corner);
    std::unique_ptr<Painter> Frame(Color colour, float thickness);
    std::unique_ptr<Painter> Badge(Color colour, const UnitShape& sign);
    std::unique_ptr<Painter> Burst();
    std::unique_ptr<Painter> Crown(bool earned);
    std::unique_ptr<Painter> Medal(Color metal);
    std::unique_ptr<Painter> DayCell(Color fill, Color edge);
    std::unique_ptr<Painter> Toggle(bool on);
    std::unique_ptr<Painter> Radio(bool on);
    std::unique_ptr<Painter> LoadingLogo();

    platform::Fonts& fonts_;
    CardArt& cards_;
    float density_;
};

}  // namespace artgen
