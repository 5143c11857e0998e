/*
 * Checks how pictures, atlases and texts are found, shared, decoded and reported when Resources
 * reads them from disk. The fixture makes two temporary folders and the options that point at
 * them; a test writes its assets first, then builds Folders and Resources over those options and
 * looks the assets up by paths relative to the resources folder. Log messages are part of what is
 * checked, so a LogCapture has to be open before the look-up whose message is expected. The atlas
 * test also starts a Runtime, to see what size a sprite gives an Image.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Folders.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "tests/platform/Pictures.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A private assets folder: committed resources, generated resources and streaming assets.
class ResourcesTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so both temporary folders exist by now
    // and their paths can go into the options.
    ResourcesTest() {
        options = testsupport::HeadlessOptions(data.path());
        options.assetsDir = assets.path();
        fs::create_directories(assets.path() + "/resources");
        fs::create_directories(assets.path() + "/streaming");
    }

    // The generator ignores its coordinates and fills the picture with one colour, so a later
    // PixelAt can tell which file was read. A failed ASSERT_EQ leaves this helper but not the
    // calling test, which goes on with the failure recorded.
    void WritePicture(const std::string& relative, int w, int h, Color color) {
        fs::path file = fs::path(assets.path()) / relative;
        fs::create_directories(file.parent_path());
        auto picture = testsupport::MakePicture(w, h, [color](int, int) { return color; });
        ASSERT_EQ(IMG_SavePNG(picture->surface(), file.c_str()), 0);
    }

    void WriteText(const std::string& relative, const std::string& text) {
        fs::path file = fs::path(assets.path()) / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, flushed and closed at the end of this statement, so the file
        // is complete when the helper returns.
        std::ofstream(file) << text;
    }

    testsupport::TempDir assets, data;
    Runtime::Options options;
};

TEST_F(ResourcesTest, SinglePicturesAreFoundByPathAndSharedWhileHeld) {
    WritePicture("resources/UI/button.png", 30, 20, {1, 0, 0, 1});
    Folders folders(options);
    Resources resources(folders);
    SpritePtr button = resources.LoadSprite("UI/button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name, "button");
    EXPECT_EQ(button->region, (Rect{0, 0, 30, 20}));
    EXPECT_NEAR(button->texture->PixelAt(5, 5).r, 1, 0.01f);
    EXPECT_EQ(resources.LoadSprite("UI/button"), button) << "loaded once";
    // A weak pointer watches the texture without keeping it alive. The sprite compared above was a
    // temporary, so button holds the last strong reference here, and the texture can expire on
    // reset only if Resources keeps no strong one itself.
    const std::weak_ptr<Texture> pixels = button->texture;
    button.reset();
    EXPECT_TRUE(pixels.expired()) << "a picture nothing holds is let go";
    EXPECT_TRUE(resources.LoadSprite("UI/button")) << "and read again when asked for";
    EXPECT_TRUE(resources.HasSprite("UI/button"));
    EXPECT_FALSE(resources.HasSprite("UI/missing"));

    // Opened after the HasSprite checks, so the count of 2 covers just the two failed loads below.
    // A failure that was remembered and answered silently would give 1.
    testsupport::LogCapture log;
    EXPECT_FALSE(resources.LoadSprite("UI/missing"));
    EXPECT_FALSE(resources.LoadSprite("UI/missing"));
    EXPECT_EQ(log.Count("no picture UI/missing"), 2) << "every failed look-up is logged";
}

TEST_F(ResourcesTest, AtlasSpritesComeFromTheirRegions) {
    WritePicture("resources/Texture/Card.png", 64, 32, Color::White());
    // The picture is 64 wide: card_back_1 ends at 32 + 32 = 64 and just fits, outside would end at
    // 40 + 32 = 72, and malformed has two numbers instead of four.
    WriteText("resources/Texture/Card.json", R"({"pixelsPerUnit": 2, "sprites": {
        "card_front": [0, 0, 32, 32], "card_back_1": [32, 0, 32, 32],
        "outside": [40, 0, 32, 32], "malformed": [1, 2]}})");
    Folders folders(options);
    Resources resources(folders);
    // Must be open before the first load, because bad regions are reported while the atlas is
    // read, not when their names are asked for.
    testsupport::LogCapture log;
    SpritePtr back = resources.LoadSprite("Texture/Card", "card_back_1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->region, (Rect{32, 0, 32, 32}));
    EXPECT_EQ(back->texture, resources.LoadSprite("Texture/Card", "card_front")->texture) << "one shared picture";
    EXPECT_TRUE(log.Contains("bad region for outside"));
    EXPECT_TRUE(log.Contains("bad region for malformed"));
    EXPECT_FALSE(resources.LoadSprite("Texture/Card", "outside"));
    EXPECT_FALSE(resources.LoadSprite("Texture/Card", "card_num_s1_14"));
    EXPECT_TRUE(log.Contains("atlas Texture/Card has no sprite card_num_s1_14"));
    // Four names are listed and two are rejected; a bad entry does not cost the atlas its good
    // ones.
    EXPECT_EQ(resources.LoadSprites("Texture/Card").size(), 2u);

    Runtime runtime(options);
    GameObject* object = GameObject::CreateRect("back", nullptr, {1, 1});
    Image* image = object->AddComponent<Image>();
    image->SetSprite(back);
    image->SetNativeSize();
    // The region is 32 pixels a side, and at 2 pixels per unit that makes 16 units.
    EXPECT_EQ(object->RectSize(), (Vec2{16, 16})) << "a double-density picture keeps its designed size";
}

// Both folders hold a b.png, blue among the committed files and red among the generated ones. The
// two folders are merged by name, so b is listed once, and a comes first although it exists only
// in the generated folder.
TEST_F(ResourcesTest, CommittedResourcesComeBeforeGeneratedOnes) {
    WritePicture("resources/Texture/theme_thumbnail/b.png", 4, 4, {0, 0, 1, 1});
    WritePicture("generated/resources/Texture/theme_thumbnail/a.png", 4, 4, {0, 1, 0, 1});
    WritePicture("generated/resources/Texture/theme_thumbnail/b.png", 4, 4, {1, 0, 0, 1});
    Folders folders(options);
    Resources resources(folders);
    auto sprites = resources.LoadSprites("Texture/theme_thumbnail");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name, "a");
    EXPECT_EQ(sprites[1]->name, "b");
    EXPECT_NEAR(sprites[1]->texture->PixelAt(0, 0).b, 1, 0.01f) << "the committed picture wins";
}

// Pictures decode after their header is read: the size is known at once, the pixels arrive in the renderers'
// layout whatever the file stores, and a file damaged past its header draws nothing.
TEST_F(ResourcesTest, PicturesDecodeInTheBackgroundIntoOneLayout) {
    fs::create_directories(assets.path() + "/resources/UI");
    SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(opaque, nullptr, SDL_MapRGB(opaque->format, 10, 200, 30));
    ASSERT_EQ(IMG_SavePNG(opaque, (assets.path() + "/resources/UI/opaque.png").c_str()), 0);
    SDL_FreeSurface(opaque);
    WritePicture("resources/UI/damaged.png", 40, 30, {0, 0, 1, 0.5f});
    const std::string damaged = assets.path() + "/resources/UI/damaged.png";
    std::string bytes;
    {
        // The block closes this stream before the same file is opened again for writing.
        std::ifstream in(damaged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Keep everything up to the image data, spoil the data itself.
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    for (size_t i = data + 4; i < bytes.size() - 12; ++i) bytes[i] = static_cast<char>(0x5A);
    std::ofstream(damaged, std::ios::binary) << bytes;
    WriteText("resources/UI/text.png", "not a picture");

    Folders folders(options);
    // Decoded ahead on a worker where pictures are drawn, and only when asked for where nothing is drawn: the
    // same pixels and the same failures either way.
    for (bool decodeAhead : {true, false}) {
        SCOPED_TRACE(decodeAhead ? "decoded ahead" : "decoded when asked for");
        // A new Resources for each pass, so that nothing loaded in the first can answer for the
        // second.
        Resources resources(folders, decodeAhead);
        SpritePtr solid = resources.LoadSprite("UI/opaque");
        ASSERT_TRUE(solid);
        EXPECT_EQ(solid->region, (Rect{0, 0, 6, 3}));
        // The last pixel of the 6 x 3 picture, where a wrong row length or pixel size would show.
        Color c = solid->texture->PixelAt(5, 2);
        EXPECT_NEAR(c.r, 10 / 255.f, 0.01f);
        EXPECT_NEAR(c.g, 200 / 255.f, 0.01f);
        EXPECT_NEAR(c.b, 30 / 255.f, 0.01f);
        EXPECT_EQ(c.a, 1) << "a file without alpha reads as opaque";

        testsupport::LogCapture log;
        SpritePtr spoilt = resources.LoadSprite("UI/damaged");
        ASSERT_TRUE(spoilt) << "the header was sound";
        EXPECT_EQ(spoilt->region, (Rect{0, 0, 40, 30}));
        // Has to come before surface(), the first call here that needs the pixels and so the one
        // that brings out the decoding error.
        EXPECT_FALSE(log.Contains("cannot read picture")) << "nothing is said before the pixels are wanted";
        EXPECT_EQ(spoilt->texture->surface(), nullptr);
        EXPECT_EQ(spoilt->texture->PixelAt(1, 1).a, 0);
        EXPECT_EQ(log.Count("cannot read picture " + damaged), 1) << "logged once, when the pixels were first wanted";
        // With no picture header at all the load itself fails and logs at once, unlike the damaged
        // file.
        EXPECT_FALSE(resources.LoadSprite("UI/text"));
        EXPECT_TRUE(log.Contains("cannot read picture " + assets.path() + "/resources/UI/text.png"));
    }
}

TEST_F(ResourcesTest, TextResourcesTryTheKnownExtensionsInOrder) {
    WriteText("resources/Theme/theme.txt", "from txt");
    WriteText("resources/Theme/theme.json", "[1, 2]");
    WriteText("resources/Localization/table.csv", "key,en");
    WriteText("resources/Data/raw", "no extension");
    Folders folders(options);
    Resources resources(folders);
    // The theme exists as .txt and as .json, and .json wins.
    EXPECT_EQ(resources.LoadText("Theme/theme"), "[1, 2]");
    EXPECT_EQ(resources.LoadText("Localization/table"), "key,en");
    EXPECT_EQ(resources.LoadText("Data/raw"), "no extension");
    EXPECT_EQ(resources.LoadText("Theme/none"), std::nullopt);
    // No such file was written: the path is put together without looking at the disk, and the
    // extension is the caller's own.
    EXPECT_EQ(resources.StreamingAssetPath("Sound/click.ogg"), assets.path() + "/streaming/Sound/click.ogg");
}

}  // namespace
