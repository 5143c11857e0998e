/*
 * Saves an SDL surface as a PNG through libpng: WritePng makes the folder, a converted copy and
 * the output handles, then hands them to Encode, which writes header and rows and turns a libpng
 * error into false.
 */
#include "tools/artgen/PngFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

namespace artgen {
namespace {

// libpng reports errors by longjmp; nothing here may be changed between the setjmp and its return.
bool Encode(png_structp png, png_infop info, FILE* out, const SDL_Surface* rgba) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Rows are found by pitch, in bytes, since a surface may pad its rows beyond four bytes per
    // pixel.
    for (int y = 0; y < rgba->h; ++y)
        png_write_row(png, static_cast<png_bytep>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& file) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(file.c_str(), "wb"), std::fclose);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Encode runs only once the copy, the file and both libpng structs exist; the flush then
    // pushes out buffered bytes, so that a write failing this late still counts as a failure.
    const bool written = rgba && out && info && Encode(png, info, out.get(), rgba.get()) && std::fflush(out.get()) == 0;
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!written) std::cerr << "artgen: cannot write " << file << "\n";
    return written;
}

}  // namespace artgen
