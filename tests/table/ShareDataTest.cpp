/*
 * Checks the screen and table measurements in ShareData and its readings of stored settings. The
 * reference size is derived from the screen once per runtime and then kept, so a test that needs a
 * certain screen must call UseScreen() before its first reading. The table area is then cut from
 * that reference size by SetGameTableSize(). Settings are written through SettingManager and read
 * back through ShareData, which translates some of them.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "services/SettingManager.h"
#include "table/ShareData.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

class ShareDataTest : public testsupport::RuntimeTest {
protected:
    // A new runtime whose screen has the given size in pixels.
    void UseScreen(int width, int height) {
        auto options = testsupport::HeadlessOptions(dataDir());
        options.width = width;
        options.height = height;
        // The old runtime is destroyed before the new one is built, so the two never exist side by
        // side.
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options);
    }
};

TEST_F(ShareDataTest, ReferenceSizeKeepsDesignWidthOnTallScreensAndDesignHeightOnWideOnes) {
    struct Case {
        int width, height, referenceWidth, referenceHeight;
    };
    // The design size is 720 by 1280. A 1080x2340 screen is taller in proportion, so the width
    // stays and the height becomes 720 * 2340 / 1080 = 1560. A 1536x2048 screen is wider, so the
    // height stays and the width becomes 1280 * 1536 / 2048 = 960. A screen of size zero falls
    // back to the design size.
    for (Case c : {Case{1080, 2340, 720, 1560}, Case{1536, 2048, 960, 1280}, Case{720, 1280, 720, 1280},
                   Case{0, 0, 720, 1280}}) {
        UseScreen(c.width, c.height);
        EXPECT_EQ(ShareData::GetReferenceScreenWidth(), c.referenceWidth) << c.width << "x" << c.height;
        EXPECT_EQ(ShareData::GetReferenceScreenHeight(), c.referenceHeight) << c.width << "x" << c.height;
        EXPECT_EQ(ShareData::GetMaxReferenceScreenSzie(), std::max(c.referenceWidth, c.referenceHeight));
    }
}

TEST_F(ShareDataTest, ScreenHeldInLandscapeIsReadInPortraitTerms) {
    // The shorter side is taken as the width, so this gives the same reference size as a 1080x2340
    // screen.
    UseScreen(2340, 1080);
    EXPECT_EQ(ShareData::ScreenWidth(), 1080);
    EXPECT_EQ(ShareData::ScreenHeight(), 2340);
    EXPECT_EQ(ShareData::GetReferenceScreenWidth(), 720);
    EXPECT_EQ(ShareData::GetReferenceScreenHeight(), 1560);
}

TEST_F(ShareDataTest, ReferenceSizeIsKeptWhenTheDeviceTurns) {
    UseScreen(1080, 2340);
    ASSERT_EQ(ShareData::GetReferenceScreenHeight(), 1560);
    runtime().device().SetOrientation(platform::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(ShareData::ScreenWidth(), 1080);
    EXPECT_EQ(ShareData::GetReferenceScreenWidth(), 720);
    EXPECT_EQ(ShareData::GetReferenceScreenHeight(), 1560);
    // Computed once: a later screen of another shape does not change it either.
    runtime().device().SetScreenSize(1536, 2048);
    EXPECT_EQ(ShareData::GetReferenceScreenWidth(), 720);
    // Until it is measured again, as for a window the player resized.
    ShareData::MeasureReferenceSize();
    EXPECT_EQ(ShareData::GetReferenceScreenWidth(), 960);
    EXPECT_EQ(ShareData::GetReferenceScreenHeight(), 1280);
}

TEST_F(ShareDataTest, TableAreaIsTheReferenceScreenLessTheMargins) {
    UseScreen(1080, 2340);
    // RectOffset lists left, right, top and bottom, so the portrait height is 1560 - 100 - 150 =
    // 1310. The argument of the getters asks for the landscape reading, which here is the same
    // area with its sides swapped.
    ShareData::SetGameTableSize(MyOrientation::Portrait, {0, 0, 100, 150});
    EXPECT_EQ(ShareData::GetGameTableWidth(false), 720);
    EXPECT_EQ(ShareData::GetGameTableHeight(false), 1310);
    EXPECT_EQ(ShareData::GetGameTableWidth(true), 1310);
    EXPECT_EQ(ShareData::GetGameTableHeight(true), 720);
    EXPECT_EQ(ShareData::rectOffset(), (RectOffset{0, 0, 100, 150}));

    // Landscape margins: left and right cut the long side, top and bottom the short one.
    ShareData::SetGameTableSize(MyOrientation::Landscape, {40, 60, 20, 30});
    EXPECT_EQ(ShareData::GetGameTableWidth(true), 1560 - 40 - 60);
    EXPECT_EQ(ShareData::GetGameTableHeight(true), 720 - 20 - 30);

    // Any other orientation only records the margins.
    ShareData::SetGameTableSize(MyOrientation::Auto, {1, 2, 3, 4});
    // Still the 1560 - 40 - 60 of the landscape call.
    EXPECT_EQ(ShareData::GetGameTableWidth(true), 1460);
    EXPECT_EQ(ShareData::rectOffset(), (RectOffset{1, 2, 3, 4}));
}

TEST_F(ShareDataTest, StateBelongsToTheRuntime) {
    ShareData::SetGameTableSize(MyOrientation::Portrait, {0, 0, 100, 100});
    ShareData::registry().cards.resize(104);
    Restart();
    // The table size is zero in a new runtime until SetGameTableSize() is called there.
    EXPECT_EQ(ShareData::GetGameTableWidth(false), 0);
    EXPECT_TRUE(ShareData::registry().cards.empty());
}

TEST_F(ShareDataTest, SettingDifficultyMapsSettingValuesToDifficultyNumbers) {
    auto& settings = SettingManager::Instance();
    // Settings 0, 1 and 2 become 1, 2 and 4, while 10 and 11 pass through unchanged. An unknown
    // value such as 3 or -5 falls back to difficulty 1.
    for (auto [setting, difficulty] : {std::pair{0, 1}, {1, 2}, {2, 4}, {10, 10}, {11, 11}, {3, 1}, {-5, 1}}) {
        settings.SetDifficulty(setting);
        EXPECT_EQ(ShareData::GetSettingDifficulty(), difficulty) << "setting " << setting;
    }
}

TEST_F(ShareDataTest, ToggleReadingsFollowTheirStoredConventions) {
    EXPECT_FALSE(ShareData::IsLeftHand());
    EXPECT_FALSE(ShareData::IsRestrictedDeal());
    EXPECT_TRUE(ShareData::IsAutoHint());
    auto& settings = SettingManager::Instance();
    // Left hand and restricted deal are stored inverted, so 0 switches them on, while 0 switches
    // the automatic hint off. With nothing stored, all three read as if they held a non-zero
    // value.
    settings.SetLeftHand(0);
    settings.SetRestrictedDeal(0);
    settings.SetAutoHint(0);
    EXPECT_TRUE(ShareData::IsLeftHand());
    EXPECT_TRUE(ShareData::IsRestrictedDeal());
    EXPECT_FALSE(ShareData::IsAutoHint());
    // The developer switches are stored but never consulted.
    settings.SetDeveloperWin(1);
    EXPECT_FALSE(ShareData::IsDeveloperWin());
}

}  // namespace
}  // namespace TorvelGame
