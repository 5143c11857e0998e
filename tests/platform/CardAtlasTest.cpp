#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/Strings.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

class CardAtlasTest : public testsupport::RuntimeTest {};

// The card draws its face from these names; the build's placeholder atlas must have every one.
TEST_F(CardAtlasTest, TheGeneratedAtlasHasEverySpriteACardAsksFor) {
    std::vector<std::string> names = {"card_front", "card_back_1", "card_back_2", "card_back_3",
                                      "card_back_4", "card_slot",   "card_shadow", "card_mask"};
    for (int rank = 1; rank <= 13; ++rank) names.push_back(Format("card_num_s1_{0}", rank));
    for (int suit = 1; suit <= 4; ++suit) {
        names.push_back(Format("card_color_s1_{0}_small", suit));
        names.push_back(Format("card_color_s1_{0}_big", suit));
        for (int rank = 11; rank <= 13; ++rank) names.push_back(Format("card_color_s2_{0}_{1}", suit, rank));
    }
    testsupport::LogCapture log;
    for (const std::string& name : names) {
        SpritePtr sprite = runtime().resources().LoadSprite("Texture/Card", name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->pixelsPerUnit, 2) << name;
        // Every sign and picture covers a good part of its region.
        const Rect& r = sprite->region;
        int painted = 0;
        for (int y = static_cast<int>(r.y); y < r.yMax(); ++y)
            for (int x = static_cast<int>(r.x); x < r.xMax(); ++x) painted += sprite->texture->PixelAt(x, y).a > 0.05f;
        EXPECT_GT(painted, r.w * r.h / 10) << name;
    }
    EXPECT_FALSE(log.Contains("resources:"));
    EXPECT_EQ(runtime().resources().LoadSprite("Texture/Card", "card_front")->region.w, 180) << "90 wide, twice";
}

// Laid over a covered face-up card: it must darken the face and leave the ink showing, not paint it over.
TEST_F(CardAtlasTest, TheDimmingOverlayIsATranslucentDarkShade) {
    SpritePtr mask = runtime().resources().LoadSprite("Texture/Card", "card_mask");
    ASSERT_TRUE(mask);
    const Rect& r = mask->region;
    const Color middle = mask->texture->PixelAt(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    EXPECT_GT(middle.a, 0.15f) << "too faint to tell a covered card";
    EXPECT_LT(middle.a, 0.6f) << "rank and suit must show through";
    EXPECT_LT(std::max({middle.r, middle.g, middle.b}), 0.3f) << "a shade darkens";
}

}  // namespace
