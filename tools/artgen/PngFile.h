#pragma once

#include <SDL.h>

#include <string>

namespace artgen {

// Writes the surface as an RGBA PNG without row filters: the game decodes its art at start-up, and
// unfiltered rows decode about twice as fast as the adaptive filters of a general-purpose writer, for
// files of about the same size. Logs to stderr and returns false when the file cannot be written.
bool WritePng(SDL_Surface* surface, const std::string& file);

}  // namespace artgen
