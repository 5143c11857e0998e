/*
 * Loads the game's sprites and theme list through Resources and checks what the drawing and layout
 * rely on: white signs, exact sizes, and themes whose picture names lead to real pictures. It
 * tests data more than logic, so a failure often points at an art file or the theme JSON. Load
 * problems are also caught through the log, where two of the tests look for messages from the
 * resources.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/Strings.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

class GameArtTest : public testsupport::RuntimeTest {
protected:
    Resources& resources() { return runtime().resources(); }

    // The painted pixels of a sprite that are not white: a sign the game tints must have none.
    static int ColouredPixels(const Sprite& sprite) {
        int coloured = 0;
        // The bounds come from the sprite's region, not the whole texture, because a texture can
        // hold other sprites beside this one.
        for (int y = static_cast<int>(sprite.region.y); y < sprite.region.yMax(); ++y)
            for (int x = static_cast<int>(sprite.region.x); x < sprite.region.xMax(); ++x) {
                Color c = sprite.texture->PixelAt(x, y);
                // Counts a pixel that is more than a tenth opaque and whose lowest channel is
                // below 0.9. An opaque (1, 0.8, 1) counts; a faint edge pixel with alpha 0.05 does
                // not, whatever its colour.
                coloured += c.a > 0.1f && std::min({c.r, c.g, c.b}) < 0.9f;
            }
        return coloured;
    }
};

// Signs and icons take their colour from the tint, so a coloured one would show the wrong ink.
TEST_F(GameArtTest, SignsAndIconsAreWhiteForTheTint) {
    // Gathers 31 sprites: 13 rank signs, 4 suits in two sizes each, and 10 icons.
    std::vector<std::pair<std::string, std::string>> tinted;
    for (int rank = 1; rank <= 13; ++rank) tinted.push_back({"Texture/Card", Format("card_num_s1_{0}", rank)});
    for (int suit = 1; suit <= 4; ++suit) {
        tinted.push_back({"Texture/Card", Format("card_color_s1_{0}_small", suit)});
        tinted.push_back({"Texture/Card", Format("card_color_s1_{0}_big", suit)});
    }
    for (const char* icon : {"icon_newgame", "icon_undo", "icon_hint", "icon_daily", "icon_statistics", "icon_options",
                             "icon_theme", "arrow_left", "arrow_right", "arrow_down"})
        tinted.push_back({"Texture/UI", icon});
    for (const auto& [atlas, name] : tinted) {
        SpritePtr sprite = resources().LoadSprite(atlas, name);
        // A fatal check, because the sprite is dereferenced right after it.
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(ColouredPixels(*sprite), 0) << name;
    }
}

// Pictures are drawn at twice the reference size; a sprite of the wrong size would be laid out wrongly.
TEST_F(GameArtTest, SpritesHaveTheirDesignedSizes) {
    struct Case {
        const char* atlas;
        const char* name;
        // Reference units, half the pixel size: a card back of 90 by 130 must fill a region of 180
        // by 260 pixels, which 2 pixels per unit bring back to 90 by 130 in the layout.
        int width, height;
    };
    const Case cases[] = {{"Texture/Card", "card_back_4", 90, 130},         {"Texture/Card", "card_slot", 90, 130},
                          {"Texture/Card", "card_num_s1_10", 24, 26},       {"Texture/Card", "card_color_s1_2_big", 46, 46},
                          {"Texture/Card", "card_color_s2_4_13", 66, 88},   {"Texture/UI", "icon_undo", 64, 64},
                          {"Texture/UI", "button_green", 260, 84},          {"Texture/UI", "panel_dialog", 200, 240},
                          {"Texture/UI", "crown", 96, 80},                  {"Texture/UI", "medal_gold", 120, 150},
                          {"Texture/UI", "toggle_on", 104, 56},             {"Texture/UI", "day_cell_today", 80, 80},
                          {"Texture/Loading", "loading_logo", 400, 320},    {"Texture/theme_thumbnail", "theme_thumb_1", 180, 320}};
    // Has to exist before the first load, or the check after the loop would miss messages.
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SpritePtr sprite = resources().LoadSprite(c.atlas, c.name);
        ASSERT_TRUE(sprite) << c.name;
        EXPECT_EQ(sprite->region.w, c.width * 2) << c.name;
        EXPECT_EQ(sprite->region.h, c.height * 2) << c.name;
        EXPECT_EQ(sprite->pixelsPerUnit, 2) << c.name;
    }
    EXPECT_FALSE(log.Contains("resources:"));
}

TEST_F(GameArtTest, EveryThemeNamesPicturesThatExist) {
    auto text = resources().LoadText("Theme/theme");
    ASSERT_TRUE(text);
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which the
    // array check then rejects.
    nlohmann::json themes = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(themes.is_array());
    ASSERT_GE(themes.size(), 4u);
    std::set<int> ids, states;
    testsupport::LogCapture log;
    for (const nlohmann::json& theme : themes) {
        std::string label = theme.dump();
        // The types are checked before the conversions further down, because get<int> on a string
        // would throw instead of naming the theme.
        for (const char* field : {"id", "cardStyle", "state", "win", "sort"})
            ASSERT_TRUE(theme[field].is_number_integer()) << field << " in " << label;
        for (const char* field : {"thumbnail", "gameBg", "cardBg"}) ASSERT_TRUE(theme[field].is_string()) << label;
        ASSERT_TRUE(theme["inUse"].is_boolean()) << label;
        // insert reports false when the id is already in the set.
        EXPECT_TRUE(ids.insert(theme["id"].get<int>()).second) << "repeated id in " << label;
        int state = theme["state"];
        states.insert(state);
        // Read it as: if the state is 2, win must be above 0. Other states pass with any number.
        EXPECT_TRUE(state != 2 || theme["win"].get<int>() > 0) << "a win lock needs a number of wins: " << label;
        EXPECT_TRUE(resources().LoadSprite("Texture/theme_thumbnail", theme["thumbnail"].get<std::string>())) << label;
        EXPECT_TRUE(resources().LoadSprite("Texture/Card", theme["cardBg"].get<std::string>())) << label;
        std::string background = "Texture/GameBg/" + theme["gameBg"].get<std::string>();
        SpritePtr portrait = resources().LoadSprite(background + "_portrait");
        SpritePtr landscape = resources().LoadSprite(background + "_landscape");
        // Both are needed before their textures are read, so one missing orientation ends the test
        // here.
        ASSERT_TRUE(portrait && landscape) << label;
        EXPECT_EQ(portrait->texture->width(), 1080);
        EXPECT_EQ(portrait->texture->height(), 1920);
        EXPECT_EQ(landscape->texture->width(), 1920);
        EXPECT_EQ(landscape->texture->height(), 1080);
    }
    // Equality works both ways: a state outside 0 to 2 fails, and so does one that no theme uses.
    EXPECT_EQ(states, (std::set<int>{0, 1, 2})) << "every kind of lock is shown";
    // A fresh install uses theme 1, so it must be unlocked.
    auto first = std::find_if(themes.begin(), themes.end(), [](const nlohmann::json& t) { return t["id"] == 1; });
    // Stops the test before end() could be dereferenced.
    ASSERT_NE(first, themes.end());
    EXPECT_EQ((*first)["state"], 0);
    EXPECT_FALSE(log.Contains("resources:"));
}

// One pixel in the middle and one in a corner stand for the whole shape; the rest of the picture
// is not looked at.
TEST_F(GameArtTest, TheApplicationIconIsASquarePicture) {
    SpritePtr icon = resources().LoadSprite("Icon/app_icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->texture->width(), 512);
    EXPECT_EQ(icon->texture->height(), 512);
    EXPECT_GT(icon->texture->PixelAt(256, 256).a, 0.99f) << "opaque in the middle";
    EXPECT_LT(icon->texture->PixelAt(0, 0).a, 0.01f) << "rounded corners";
}

}  // namespace
