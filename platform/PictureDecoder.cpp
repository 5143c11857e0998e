/*
 * Turns a picture file into a texture, choosing the decoder by the file's leading bytes.
 * PictureDecoding starts the work through std::async, Decode passes the file to the PNG or the
 * JPEG path, and Take hands over the result. Each path returns either a texture or an error text,
 * so failures travel as values to the caller.
 */
#include "platform/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/Strings.h"

namespace platform {

// The version must be set before libpng reads the header. The read then fills in the size and the
// file's own format, so the wanted output format is set after it.
PngDecoder::PngDecoder(const std::string& file) : file_(file) {
    image_.version = PNG_IMAGE_VERSION;
    opened_ = png_image_begin_read_from_file(&image_, file.c_str()) != 0;
    image_.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: ARGB8888 read as little-endian words
}

// Frees what libpng still holds when the pixels were not decoded, as when the size is refused.
PngDecoder::~PngDecoder() { png_image_free(&image_); }

std::string PngDecoder::Failure() const { return CannotReadPicture(file_, image_.message); }

DecodedPixels PngDecoder::Decode() {
    DecodedPixels decoded;
    // The buffer is not zeroed first, since the read fills it. At four bytes a pixel, 4096 x 4096
    // takes 64 MiB.
    decoded.pixels = std::make_unique_for_overwrite<uint8_t[]>(PNG_IMAGE_SIZE(image_));
    // A row stride of 0 means tightly packed rows. On failure the buffer is dropped, and callers
    // take the null pointer as the sign of it.
    if (!png_image_finish_read(&image_, nullptr, decoded.pixels.get(), 0, nullptr)) {
        decoded.pixels.reset();
        decoded.error = Failure();
    }
    return decoded;
}

std::string CannotReadPicture(const std::string& file, std::string_view reason) {
    return Format("resources: cannot read picture {0}: {1}", file, reason);
}

namespace {

// A file that is missing or shorter than the signature fails the read and counts as no match.
template <size_t N>
bool StartsWith(const std::string& file, const std::array<unsigned char, N>& signature) {
    std::array<char, N> head{};
    std::ifstream in(file, std::ios::binary);
    return in.read(head.data(), head.size()) && std::memcmp(head.data(), signature.data(), head.size()) == 0;
}

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<unsigned char, 3> kJpegSignature{0xff, 0xd8, 0xff};

// The limit itself is allowed: with 4096, a side of 4096 passes and 4097 does not.
bool TooLarge(int width, int height, int maxSide) { return width > maxSide || height > maxSide; }

// PNG sizes are checked from the header before any pixel memory is taken.
DecodedPicture DecodePng(const std::string& file, int maxSide) {
    PngDecoder decoder(file);
    if (!decoder.opened()) return {nullptr, decoder.Failure()};
    const int width = decoder.width(), height = decoder.height();
    if (TooLarge(width, height, maxSide))
        return {nullptr, CannotReadPicture(file, Format("{0} x {1} pixels is too large", width, height))};
    DecodedPixels decoded = decoder.Decode();
    if (!decoded.pixels) return {nullptr, decoded.error};
    // The texture takes its pixels through a future; this one is fulfilled beforehand, so waiting
    // on it returns at once.
    std::promise<DecodedPixels> ready;
    ready.set_value(std::move(decoded));
    return {std::make_shared<Texture>(width, height, ready.get_future()), ""};
}

// Only the JPEG loader: the generic one would take any format it knows, and some of its loaders leak on bad
// input (an SVG that does not parse).
DecodedPicture DecodeJpeg(const std::string& file, int maxSide) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) return {nullptr, CannotReadPicture(file, SDL_GetError())};
    SDL_Surface* loaded = IMG_LoadJPG_RW(source);
    // The JPEG loader leaves the source open, so it is closed here whether or not the load worked.
    SDL_RWclose(source);
    if (!loaded) return {nullptr, CannotReadPicture(file, IMG_GetError())};
    // The size comes from the decoded surface; one that is refused is freed before the conversion
    // would make a second.
    if (TooLarge(loaded->w, loaded->h, maxSide)) {
        std::string error = CannotReadPicture(file, Format("{0} x {1} pixels is too large", loaded->w, loaded->h));
        SDL_FreeSurface(loaded);
        return {nullptr, error};
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return {nullptr, CannotReadPicture(file, SDL_GetError())};
    return {std::make_shared<Texture>(converted), ""};
}

DecodedPicture Decode(const std::string& file, int maxSide) {
    if (StartsWith(file, kPngSignature)) return DecodePng(file, maxSide);
    if (StartsWith(file, kJpegSignature)) return DecodeJpeg(file, maxSide);
    return {nullptr, CannotReadPicture(file, "neither a PNG nor a JPEG picture")};
}

}  // namespace

// The decoding may start on a new thread or be put off until Take asks for it. The constructing
// thread's id is kept so that a decoding run on that same thread leaves its SDL thread storage
// alone.
PictureDecoding::PictureDecoding(std::string file, int maxSide)
    : result_(std::async(std::launch::async | std::launch::deferred, [file = std::move(file), maxSide,
                                                                      caller = std::this_thread::get_id()] {
          DecodedPicture picture = Decode(file, maxSide);
          // SDL keeps an error text per thread, which a thread it did not start must free.
          if (std::this_thread::get_id() != caller) SDL_TLSCleanup();
          return picture;
      })) {}

bool PictureDecoding::ready() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

DecodedPicture PictureDecoding::Take() { return result_.get(); }

}  // namespace platform
