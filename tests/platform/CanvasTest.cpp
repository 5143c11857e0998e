/*
 * Checks the canvas's conversions between its own units, the world and the window, with canvases
 * of known size in windows of several shapes. Each runtime is started with the window size under
 * test, and expected places are worked out from the fitted rectangle. One test captures a drawn
 * frame to show that the renderer puts pixels where the conversion says.
 */
#include <gtest/gtest.h>

#include "platform/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

struct Window {
    int width, height;
    Rect expectedCanvas;  // where the 720x1280 reference canvas lands, fitted and centred
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(CanvasTest, WorldAndScreenConvertBothWaysAtEveryWindowSize) {
    // The smaller of the two ratios sets the scale. For 1280x720 it is 720 / 1280 = 0.5625, so the
    // canvas is 405 wide and (1280 - 405) / 2 = 437.5 is left on each side.
    const Window windows[] = {
        {720, 1280, {0, 0, 720, 1280}},
        {1080, 1920, {0, 0, 1080, 1920}},
        {1280, 720, {437.5f, 0, 405, 720}},     // landscape window: pillar boxes
        {1000, 1000, {218.75f, 0, 562.5f, 1000}},
        {360, 1600, {0, 480, 360, 640}},        // tall phone: letter boxes
    };
    for (const Window& w : windows) {
        testsupport::TempDir data;
        Runtime::Options options = testsupport::HeadlessOptions(data.path());
        options.width = w.width;
        options.height = w.height;
        Runtime runtime(options);
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
        GameObject* root = GameObject::CreateRect("Canvas", nullptr, {720, 1280});
        root->SetLocalPosition({50, -30, 0});  // the canvas object's own place must not matter
        Canvas* canvas = root->AddComponent<Canvas>();

        float scale = w.expectedCanvas.w / 720;
        EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-4f);
        // The canvas has its origin in the middle with y upwards, so its top left corner is (-360,
        // 640), while the window counts y downwards from the top.
        Vec2 topLeft = root->LocalToWorld().Apply({-360, 640});
        ExpectNear(canvas->WorldToScreen(topLeft), {w.expectedCanvas.x, w.expectedCanvas.y}, "canvas top left");
        ExpectNear(canvas->WorldToScreen(root->worldPosition()), w.expectedCanvas.Center(), "canvas centre");

        // The window's corners can lie in the bars beside the canvas; the conversion must hold
        // there too.
        for (Vec2 screen : {Vec2{0, 0}, Vec2{w.width / 3.f, w.height * 0.8f}, Vec2{float(w.width), float(w.height)}})
            ExpectNear(canvas->WorldToScreen(canvas->ScreenToWorld(screen)), screen, "screen -> world -> screen");

        GameObject* card = GameObject::CreateRect("card", root, {90, 130});
        card->SetLocalPosition({100, 200, 0});
        Rect onScreen = canvas->ScreenRect(*card);
        EXPECT_NEAR(onScreen.w, 90 * scale, 0.01f);
        EXPECT_NEAR(onScreen.h, 130 * scale, 0.01f);
        // The y offset changes sign on the way to the window. At 1280x720 the card's centre lands
        // at 640 + 56.25 and 360 - 112.5.
        ExpectNear(onScreen.Center(), w.expectedCanvas.Center() + Vec2{100 * scale, -200 * scale}, "card centre");
        card->SetLocalRotation(90);
        EXPECT_NEAR(canvas->ScreenRect(*card).w, 130 * scale, 0.01f) << "a turned card's bounding box";
    }
}

TEST(CanvasTest, DrawingLandsWhereTheConversionSays) {
    testsupport::TempDir data;
    Runtime::Options options = testsupport::HeadlessOptions(data.path());
    options.width = 1280;
    options.height = 720;
    Runtime runtime(options);
    GameObject* root = GameObject::CreateRect("Canvas", nullptr, {720, 1280});
    Canvas* canvas = root->AddComponent<Canvas>();
    GameObject* marker = GameObject::CreateRect("marker", root, {40, 40});
    // The marker is off centre on both axes, so a mirrored picture would miss it. Its centre falls
    // at about (499, 79) and it is 22.5 pixels wide.
    marker->SetLocalPosition({-250, 500, 0});
    marker->AddComponent<Image>()->SetColor({0, 1, 0, 1});

    auto frame = runtime.renderer()->CaptureFrame();
    Vec2 at = canvas->WorldToScreen(marker->worldPosition());
    EXPECT_NEAR(frame->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)).g, 1, 0.02f);
    Rect box = canvas->ScreenRect(*marker);
    // Two pixels beyond either side there must be no green, which catches a marker drawn too wide
    // or shifted sideways.
    EXPECT_NEAR(frame->PixelAt(static_cast<int>(box.x - 2), static_cast<int>(at.y)).g, 0, 0.02f);
    EXPECT_NEAR(frame->PixelAt(static_cast<int>(box.xMax() + 2), static_cast<int>(at.y)).g, 0, 0.02f);
}

TEST(CanvasTest, NestedCanvasMapsThroughTheOutermost) {
    testsupport::TempDir data;
    Runtime runtime(testsupport::HeadlessOptions(data.path()));
    GameObject* root = GameObject::CreateRect("Canvas", nullptr, {1440, 2560});
    Canvas* outer = root->AddComponent<Canvas>();
    GameObject* panel = GameObject::CreateRect("panel", root, {200, 200});
    panel->SetLocalPosition({400, 0, 0});
    Canvas* inner = panel->AddComponent<Canvas>();
    EXPECT_EQ(&inner->rootCanvas(), outer);
    // The outer canvas is twice the 720x1280 window, hence 0.5. Fitted by its own 200 units, the
    // inner one would get 3.6. The panel's centre is then 360 + 400 * 0.5 = 560 across.
    EXPECT_NEAR(inner->ScaleFactor(), 0.5f, 1e-5f);
    ExpectNear(inner->WorldToScreen(panel->worldPosition()), {560, 640}, "the panel's centre");
}

}  // namespace
