// Downloaded pictures: PNG and JPEG decode whatever the file's name; any other format is refused before a loader
// sees it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/PictureDecoder.h"
#include "tests/platform/Pictures.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

// The format has to be told from the content: each case writes to the same path, which has no
// extension, and replaces the file of the case before.
TEST(PictureDecodingTest, PngAndJpegDecodeAndOtherFormatsAreRefused) {
    testsupport::TempDir folder;
    // Width and height differ, so a decoder that swapped them would be noticed.
    auto picture = testsupport::MakePicture(12, 8, [](int, int) { return Color{0.8f, 0.2f, 0.2f, 1}; });
    const std::string file = folder.path() + "/download";
    struct Case {
        const char* format;
        std::function<void()> write;
        bool decodes;
    };
    // BMP and SVG are formats that SDL_image itself can load, so their refusal comes from the
    // decoder's own rule and not from a broken file.
    const Case cases[] = {
        {"PNG", [&] { IMG_SavePNG(picture->surface(), file.c_str()); }, true},
        {"JPEG", [&] { IMG_SaveJPG(picture->surface(), file.c_str(), 80); }, true},
        {"BMP", [&] { SDL_SaveBMP(picture->surface(), file.c_str()); }, false},
        {"SVG", [&] { std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8"/>)"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        c.write();
        const DecodedPicture decoded = PictureDecoding(file).Take();
        if (c.decodes) {
            // Stops the test here with the decoder's message, since the next lines dereference the
            // texture.
            ASSERT_NE(decoded.texture, nullptr) << decoded.error;
            EXPECT_EQ(decoded.texture->width(), 12);
            EXPECT_EQ(decoded.texture->height(), 8);
        } else {
            EXPECT_EQ(decoded.texture, nullptr);
            // A refusal carries a reason that names the file, besides the null texture.
            EXPECT_EQ(decoded.error, CannotReadPicture(file, "neither a PNG nor a JPEG picture"));
        }
    }
}

}  // namespace
