#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/Painter.h"

namespace artgen {

// Packs named pictures into one atlas picture (rows of pictures, tallest first) and writes it as
// <path>.png with the regions in <path>.json, the format the game's resources read.
class AtlasWriter {
public:
    explicit AtlasWriter(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit) {}
    void Add(std::string name, std::unique_ptr<Painter> picture);
    // False, with the reason on stderr, when a file cannot be written.
    bool Write(const std::string& path) const;

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Painter> picture;
    };
    std::vector<Entry> entries_;
    float pixelsPerUnit_;
};

}  // namespace artgen
