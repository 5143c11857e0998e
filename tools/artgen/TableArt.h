#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/Painter.h"

namespace platform {
class Fonts;
}

namespace artgen {

// The table backgrounds, each drawn for both orientations as "Texture/GameBg/<name>_portrait" (1080 x 1920)
// and "Texture/GameBg/<name>_landscape" (1920 x 1080), from one procedural picture per name.
class TableArt {
public:
    explicit TableArt(platform::Fonts& fonts);
    const std::vector<std::string>& names() const { return names_; }
    bool Has(const std::string& name) const;
    // Both orientations of every background; false when a file cannot be written.
    bool WriteAll(const std::string& resources) const;
    // The background at any size: portrait when taller than wide.
    std::unique_ptr<Painter> Picture(const std::string& name, int width, int height) const;
    // The felt without its fine fibres, which would alias when drawn small: for a small picture shown
    // large, such as the loading screen's backdrop, which must decode in a moment.
    std::unique_ptr<Painter> SmoothFelt(int width, int height) const;

private:
    // The colour at a point of a picture of the given size, both in pixels.
    using Backdrop = std::function<Color(Vec2 p, Vec2 size)>;
    platform::Fonts& fonts_;
    std::vector<std::string> names_;
    std::vector<Backdrop> backdrops_;
};

}  // namespace artgen
