/*
 * Pins down how table background pictures and tiles fit screens taller or wider than 9:16, and how
 * a background swaps its portrait and landscape versions. The fitting tests set the device's
 * screen size before building objects, because the expected sizes derive from it. Pictures are
 * then fitted by a direct call or an orientation change, while tiles are read after one runtime
 * step. The last two tests build a background by name and follow when its pictures are held or
 * missing.
 */
#include <gtest/gtest.h>

#include "app/FullScreenSprite.h"
#include "app/FullScreenTextureTile.h"
#include "app/ThemeOrientation.h"
#include "app/UIGameBgItem.h"
#include "platform/Device.h"
#include "platform/ui/Image.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;
using platform::GameObject;

namespace {

class TableBackgroundTest : public testsupport::RuntimeTest {
protected:
    // A picture with its FullScreenSprite, made at the given scale.
    FullScreenSprite* Picture(GameObject* parent, bool landscape, platform::Vec3 scale = {1, 1, 1}) {
        // Both orientations get the same 720 by 1280 rectangle, so only the flag tells them apart.
        GameObject* object = GameObject::CreateRect(landscape ? "L" : "P", parent, {720, 1280});
        object->SetLocalScale(scale);
        auto* sprite = object->AddComponent<FullScreenSprite>();
        sprite->isLandscape = landscape;
        return sprite;
    }
};

TEST_F(TableBackgroundTest, APortraitPictureOnALongPhoneStretchesVerticallyAndKeepsItsWidth) {
    struct Case {
        int width, height;
        float scaleX, scaleY;
    };
    // 9:19.5 stretches by 19.5 / 16 and keeps its width; a 3:4 tablet is wider than designed and stretches
    // across instead: neither axis ever shrinks.
    for (const Case& c : {Case{900, 1950, 1.0f, 1.5f * 19.5f / 16}, Case{1080, 1920, 1.0f, 1.5f},
                          Case{1200, 1600, 4.0f / 3, 1.5f}}) {
        runtime().device().SetScreenSize(c.width, c.height);
        // The starting height scale of 1.5 shows that the fit multiplies the object's own scale:
        // 1950 / 900 is 1.21875 times 16 / 9, giving about 1.83. A new picture for each case keeps
        // one result from feeding the next.
        FullScreenSprite* sprite = Picture(nullptr, false, {1, 1.5f, 1});
        sprite->UpdateScreenArea();
        EXPECT_FLOAT_EQ(sprite->gameObject().localScale().x, c.scaleX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(sprite->gameObject().localScale().y, c.scaleY) << c.width << "x" << c.height;
    }
}

TEST_F(TableBackgroundTest, OrientationShowsOneVersionAndRefitsOnlyActivePictures) {
    runtime().device().SetScreenSize(900, 1950);
    GameObject* root = GameObject::Create("Bg");
    auto* orientation = root->AddComponent<ThemeOrientation>();
    FullScreenSprite* portrait = Picture(root, false);
    FullScreenSprite* landscape = Picture(root, true);
    // The component is wired by hand here, and both versions must be set before the first
    // orientation call.
    orientation->portraitGo = &portrait->gameObject();
    orientation->landscapeGo = &landscape->gameObject();

    orientation->SetScreenOrientation(false);
    EXPECT_TRUE(portrait->gameObject().activeSelf());
    EXPECT_FALSE(landscape->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(portrait->gameObject().localScale().y, 19.5f / 16);
    // The landscape picture was inactive during the fit, so its scale is still the one it was
    // created with.
    EXPECT_EQ(landscape->gameObject().localScale(), (platform::Vec3{1, 1, 1}));

    orientation->SetScreenOrientation(true);
    EXPECT_FALSE(portrait->gameObject().activeSelf());
    EXPECT_TRUE(landscape->gameObject().activeSelf());
    EXPECT_TRUE(orientation->isLandscape);
}

TEST_F(TableBackgroundTest, ATileOnANarrowScreenTakesTheSafeAreasShareOfTheLongerHeight) {
    runtime().device().SetScreenSize(900, 1950);
    runtime().device().SetSafeArea({0, 75, 900, 1800});
    GameObject* narrow = GameObject::CreateRect("Tile", nullptr, {720, 1280});
    narrow->AddComponent<FullScreenTextureTile>();
    runtime().Step();
    EXPECT_FLOAT_EQ(narrow->RectSize().x, 720);
    // The full height would be 1280 * 1.21875 = 1560; the safe area covers 1800 of 1950 pixels,
    // which leaves 1440.
    EXPECT_NEAR(narrow->RectSize().y, 1800.0f / 1950 * 1280 * (1950.0f / 900 / (16.0f / 9)), 0.01);

    runtime().device().SetScreenSize(1200, 1600);
    GameObject* wide = GameObject::CreateRect("Tile", nullptr, {720, 1280});
    wide->AddComponent<FullScreenTextureTile>();
    runtime().Step();
    // The screen's ratio is 0.75 of the designed one, so the width grows to 720 / 0.75 = 960 and
    // no safe area share enters either figure.
    EXPECT_NEAR(wide->RectSize().x, 720 / (1600.0f / 1200 / (16.0f / 9)), 0.01);
    EXPECT_FLOAT_EQ(wide->RectSize().y, 1280);
}

TEST_F(TableBackgroundTest, OnlyTheShownVersionHoldsItsPictureAndATurnBackReadsItAgain) {
    GameObject* background = UIGameBgItem::Create("GameBg_Felt", GameObject::Create("Table"));
    ASSERT_NE(background, nullptr);
    auto* orientation = background->GetComponent<ThemeOrientation>();
    auto picture = [](GameObject* version) { return version->GetComponent<platform::Image>()->sprite(); };
    EXPECT_FALSE(picture(orientation->portraitGo)) << "nothing is read before the orientation is set";
    EXPECT_FALSE(picture(orientation->landscapeGo));
    orientation->SetScreenOrientation(false);
    ASSERT_TRUE(picture(orientation->portraitGo));
    // A weak pointer watches the pixels without owning them; a shared one would keep them alive
    // and defeat the expiry check below.
    const std::weak_ptr<platform::Texture> portraitPixels = picture(orientation->portraitGo)->texture;
    orientation->SetScreenOrientation(true);
    EXPECT_TRUE(picture(orientation->landscapeGo));
    EXPECT_TRUE(portraitPixels.expired()) << "the hidden version let its picture go";
    orientation->SetScreenOrientation(false);
    ASSERT_TRUE(picture(orientation->portraitGo));
    EXPECT_EQ(picture(orientation->portraitGo)->name, "GameBg_Felt_portrait");
    EXPECT_FALSE(picture(orientation->landscapeGo));
}

TEST_F(TableBackgroundTest, AnUnknownBackgroundGivesNoObject) {
    GameObject* parent = GameObject::Create("Table");
    EXPECT_EQ(UIGameBgItem::Create("GameBg_Nowhere", parent), nullptr);
    // A failed creation must also leave nothing half built under the parent.
    EXPECT_EQ(parent->childCount(), 0);
}

}  // namespace
