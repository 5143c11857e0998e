#pragma once

#include <png.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "platform/Sprite.h"

namespace platform {

// A PNG file whose header has been read; its pixels are decoded straight into the renderers' layout, which
// spares the copy and conversion that a generic loader makes.
class PngDecoder {
public:
    explicit PngDecoder(const std::string& file);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    bool opened() const { return opened_; }
    int width() const { return static_cast<int>(image_.width); }
    int height() const { return static_cast<int>(image_.height); }
    std::string Failure() const;
    DecodedPixels Decode();

private:
    std::string file_;
    png_image image_{};
    bool opened_ = false;
};

// "resources: cannot read picture <file>: <reason>", the one wording of an unreadable picture.
std::string CannotReadPicture(const std::string& file, std::string_view reason);

struct DecodedPicture {
    std::shared_ptr<Texture> texture;  // null when the file gave no picture
    std::string error;
};

// A PNG or JPEG file being decoded, whatever its name (downloads are named by hash), on a thread of its own, so
// that neither the disk nor the decoding holds up a frame. A file that is no such picture, is cut short, or has a
// side longer than maxSide (a small file of huge dimensions would take the memory) gives no texture; the
// error says why (the worker logs nothing).
class PictureDecoding {
public:
    static constexpr int MAX_PICTURE_SIDE = 4096;

    explicit PictureDecoding(std::string file, int maxSide = MAX_PICTURE_SIDE);
    bool ready() const;
    // Waits when not ready; once only.
    DecodedPicture Take();

private:
    std::future<DecodedPicture> result_;
};

}  // namespace platform
