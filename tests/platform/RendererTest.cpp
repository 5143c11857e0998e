/*
 * Checks what the renderer puts on screen by building small scenes, capturing frames and reading
 * their pixels back. Scenes hang from a 720x1280 canvas made by the fixture; colour tests sample
 * single points through PixelAtScene and ExpectColor. Tests of partial repainting change a scene,
 * let it run a few frames with Settle, copy the frame with Pixels, then call RepaintAll and
 * capture again: the full repaint is the reference that the partial one must match. That order
 * matters, since capturing after RepaintAll replaces the frame under test. The window tests at the
 * end build their own Runtime instead of using the fixture.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/Pictures.h"
#include "tests/support/TestRuntime.h"

using namespace platform;
using testsupport::MakePicture;
using testsupport::MakeSprite;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// The canvas is built in the constructor, so the scene already has a root when a test body starts,
// and each test gets a fresh one.
class RendererTest : public testsupport::RuntimeTest {
protected:
    RendererTest() {
        // With no parent this object is a root. Its size equals the surface size, which is what
        // lets PixelAtScene convert points without scaling.
        canvasObject = GameObject::CreateRect("Canvas", nullptr, {720, 1280});
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // Without a sprite the image draws as a plain rectangle of the given colour; with one, the
    // colour tints it. Position is the offset from the parent's centre in the scenes here, so
    // nested images move with their parent. The returned pointer is borrowed from the object.
    Image* AddImage(const char* name, GameObject* parent, Vec2 at, Vec2 size, Color color) {
        GameObject* object = GameObject::CreateRect(name, parent, size);
        object->SetLocalPosition(at);
        Image* image = object->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // Goes through the runtime on each call, so it must not be used after a test has reset
    // runtime_.
    Renderer& renderer() { return *runtime().renderer(); }

    // Draws three frames while a small image far away moves, so that each look of the scene is drawn on several
    // frames in a row (a resized picture's prepared copy is made on its second).
    void Settle(Image& ticker) {
        // The heights are -600, -599, -600, so the ticker ends where it began. Two frames taken
        // after separate calls therefore differ by the scene change alone and can be compared
        // exactly.
        for (int i = 0; i < 3; ++i) {
            ticker.gameObject().SetLocalPosition({300, -600 + static_cast<float>(i % 2), 0});
            runtime().Step();
        }
    }

    // One change to a drawn scene, named for the failure message.
    struct Change {
        // Appended to the failure text, because all changes of a test run through the same
        // assertions in one loop.
        const char* what;
        // Applies the change when called. The lambdas capture the test's locals by reference, so
        // they must run before the test body ends.
        std::function<void()> make;
    };

    // The pixel at a scene point of the 720x1280 canvas (drawn 1:1 in the 720x1280 surface).
    Color PixelAtScene(const Texture& frame, Vec2 scene) {
        // Scene y grows upwards from the centre while pixel rows grow downwards from the top,
        // hence the subtraction. Scene point (100, 200) is pixel (460, 440). The constants hold
        // for a 720x1280 frame, so do not use this after a resize to another size.
        return frame.PixelAt(static_cast<int>(360 + scene.x), static_cast<int>(640 - scene.y));
    }

    // Borrowed: the fixture keeps the pointer to hang objects under and does not delete it.
    GameObject* canvasObject;
    Canvas* canvas;
};

// Compares red, green and blue but not alpha. The tolerance of 0.02 is about 5 steps of 255,
// enough to absorb 8-bit rounding in tints and blends. Failures do not stop the test, so later
// points are still reported.
void ExpectColor(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
}

// The points are chosen so that a wrong axis shows: the rectangle is off centre in both
// directions, and its mirror position in y is checked to be black.
TEST_F(RendererTest, TintedImagesDrawInTheirRectangleWithYUp) {
    AddImage("plain", canvasObject, {100, 200}, {40, 40}, kRed);
    Image* sprite = AddImage("sprite", canvasObject, {-200, -300}, {40, 40}, {0, 1, 0, 1});
    // A white picture multiplied by the tint gives the tint itself, so the expected colour is
    // exactly the image's green.
    sprite->SetSprite(MakeSprite(MakePicture(4, 4, [](int, int) { return Color::White(); })));

    auto frame = renderer().CaptureFrame();
    // Must come before the dereferences below; an ASSERT leaves the test, where an EXPECT would go
    // on to use a null frame.
    ASSERT_TRUE(frame);
    ExpectColor(PixelAtScene(*frame, {100, 200}), kRed, "plain rectangle, above and right of the centre");
    // The rectangle is 40 high around y 200, so it ends at 220; 225 is five pixels beyond it.
    ExpectColor(PixelAtScene(*frame, {100, 225}), Color::Black(), "just outside the plain rectangle");
    ExpectColor(PixelAtScene(*frame, {-200, -300}), {0, 1, 0, 1}, "white sprite tinted green");
    ExpectColor(PixelAtScene(*frame, {100, -200}), Color::Black(), "mirror image of the rectangle in y");
}

// Guards against two faults of resizing part of an atlas: red leaking in from the neighbouring
// half, and a look that shifts between the frame drawn directly and the later ones drawn from a
// prepared copy.
TEST_F(RendererTest, AResizedAtlasSpriteLooksTheSameOnEveryFrame) {
    // An atlas with a red left half and a blue right half; the sprite is the blue half, drawn at 3x.
    auto atlas = testsupport::MakePicture(8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
    // The rectangle starts at x 4 and is 4x4, so its left edge touches the red half. Drawn at
    // 12x12 it spans -6 to 6, and (-5, 5) lies in the source's outermost pixel, where a leak would
    // show first.
    auto blueHalf = std::make_shared<Sprite>(Sprite{"blue", atlas, {4, 0, 4, 4}});
    Image* image = AddImage("image", canvasObject, {0, 0}, {12, 12}, Color::White());
    image->SetSprite(blueHalf);
    // Each look is held for a few frames, long enough for its prepared copy to be made and used.
    for (int frame = 0; frame < 6; ++frame) {
        // Frames 0 to 2 use full brightness and 3 to 5 half of it, so the prepared copy is also
        // checked after a change of tint: blue 1 times 0.5 gives 0.5.
        float shade = frame < 3 ? 1 : 0.5f;
        image->SetColor({shade, shade, shade, 1});
        image->gameObject().SetLocalPosition({0, 0, static_cast<float>(frame)});  // a change, so it redraws
        auto shot = renderer().CaptureFrame();
        ExpectColor(PixelAtScene(*shot, {-5, 5}), {0, 0, shade, 1}, "corner of the resized sprite");
        ExpectColor(PixelAtScene(*shot, {4, -4}), {0, 0, shade, 1}, "opposite corner");
        ExpectColor(PixelAtScene(*shot, {0, 7}), Color::Black(), "just outside");
    }
}

TEST_F(RendererTest, APictureDrawnAcrossAResizeKeepsItsPixelsWhenTheRendererGoes) {
    // The software renderer's texture holds the picture's pixels: it serves the frames of every surface size,
    // and the picture takes its pixels back when the renderer ends.
    auto picture = testsupport::MakePicture(300, 300, [](int x, int) { return x < 150 ? kRed : kBlue; });
    AddImage("picture", canvasObject, {0, 0}, {300, 300}, Color::White())->SetSprite(testsupport::MakeSprite(picture));
    ExpectColor(PixelAtScene(*renderer().CaptureFrame(), {-100, 0}), kRed, "drawn once");
    // Swaps to a surface of another shape and back, drawing once in between, so the texture made
    // for the first surface has to survive both changes.
    renderer().Resize(1280, 720);
    EXPECT_EQ(renderer().CaptureFrame()->width(), 1280);
    renderer().Resize(720, 1280);
    auto shot = renderer().CaptureFrame();
    ExpectColor(PixelAtScene(*shot, {-100, 0}), kRed, "drawn again after the resizes");
    ExpectColor(PixelAtScene(*shot, {100, 0}), kBlue, "its right half too");
    // Ends the runtime and its renderer while the test still holds its own shared pointer to the
    // picture. From here on the test reads that picture and nothing of the scene.
    runtime_.reset();
    // Columns below 150 were made red and the rest blue, so x 10 and x 290 show that both halves
    // came back and are not blank or swapped.
    ExpectColor(picture->PixelAt(10, 10), kRed, "the picture's own left half");
    ExpectColor(picture->PixelAt(290, 290), kBlue, "the picture's own right half");
}

// One case for the rotation test. The expected red point needs no field of its own: it is
// blueOffset negated, since the two halves mirror each other through the centre.
struct Orientation {
    const char* name;
    // In degrees, positive anticlockwise: 90 takes the blue half from the right to the top.
    float rotation;
    Vec2 scale;
    Vec2 blueOffset;  // where the picture's right (blue) half ends up, in scene units from the centre
};

// The image spans -60 to 60 by -24 to 24. Stretching the whole picture would widen the border to
// 40 by 16 pixels, while slicing keeps it at 4, so the blue points are placed inside 40 by 16 but
// beyond 4.
TEST_F(RendererTest, ASlicedFrameKeepsItsBorderWidthWhenStretched) {
    // A 12 x 12 frame: a 4-pixel red border round a blue middle, drawn 120 x 48 with a border of 4.
    auto frame = MakeSprite(MakePicture(12, 12, [](int x, int y) {
        return x < 4 || y < 4 || x >= 8 || y >= 8 ? kRed : kBlue;
    }));
    Image* image = AddImage("frame", canvasObject, {0, 0}, {120, 48}, Color::White());
    image->SetSprite(frame);
    // In scene units here, matching the picture's own 4-pixel border; the red ring then covers x
    // from -60 to -56 on the left.
    image->SetSliceBorder(4);

    auto shot = renderer().CaptureFrame();
    ASSERT_TRUE(shot);
    ExpectColor(PixelAtScene(*shot, {-58, 0}), kRed, "left edge");
    ExpectColor(PixelAtScene(*shot, {-50, 0}), kBlue, "just inside the left edge: a stretched picture is red here");
    ExpectColor(PixelAtScene(*shot, {0, 22}), kRed, "top edge");
    // The sliced border ends at y 20, while a stretched one would reach down to 8, so 16 separates
    // the two.
    ExpectColor(PixelAtScene(*shot, {0, 16}), kBlue, "below the top edge");
    ExpectColor(PixelAtScene(*shot, {57, -22}), kRed, "bottom right corner");
    ExpectColor(PixelAtScene(*shot, {50, -10}), kBlue, "middle near the right edge");
}

// Three images share one opaque sprite, so what differs is how they are drawn: upright at full
// alpha, at half alpha, and turned.
TEST_F(RendererTest, AnOpaquePictureFadedOrTurnedStillBlendsOverWhatLiesBeneath) {
    // A plain copy stands in for blending only where the copy covers its rectangle with opaque pixels.
    AddImage("beneath", canvasObject, {0, 0}, {720, 1280}, kRed);
    auto blue = MakeSprite(MakePicture(100, 100, [](int, int) { return kBlue; }));
    AddImage("plain", canvasObject, {-200, 300}, {100, 100}, Color::White())->SetSprite(blue);
    AddImage("faded", canvasObject, {-200, 0}, {100, 100}, Color::White().WithAlpha(0.5f))->SetSprite(blue);
    Image* turned = AddImage("turned", canvasObject, {200, 0}, {100, 100}, Color::White());
    turned->SetSprite(blue);
    turned->gameObject().SetLocalRotation(45);
    auto shot = renderer().CaptureFrame();
    ExpectColor(PixelAtScene(*shot, {-200, 300}), kBlue, "an opaque picture as it is");
    // Half of blue over half of red: 0.5 red from beneath plus 0.5 blue from the picture. A plain
    // copy would give pure blue.
    ExpectColor(PixelAtScene(*shot, {-200, 0}), {0.5f, 0, 0.5f, 1}, "an opaque picture at half alpha");
    ExpectColor(PixelAtScene(*shot, {200, 0}), kBlue, "the middle of a turned one");
    // The point is 45 right and 45 up from the centre. A square of side 100 turned by 45 degrees
    // covers points whose two offsets add up to about 70.7 at most; 45 + 45 is 90, so the red
    // beneath must show.
    ExpectColor(PixelAtScene(*shot, {245, 45}), kRed, "a corner of its bounds that the turned square leaves");
}

// The picture has its two colours side by side, so one sample on each side of the centre tells
// which way it faces. Drawn 80 wide, each half is 40 wide and its middle lies 20 from the centre.
TEST_F(RendererTest, RotationAndMirroringTurnThePicture) {
    // Left half red, right half blue.
    auto picture = MakeSprite(MakePicture(20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; }));
    // The last case fixes the order of scale and rotation. Mirroring in y leaves (20, 0) as it is
    // and the quarter turn takes it to (0, 20); turning first and mirroring afterwards would put
    // it at (0, -20).
    const Orientation cases[] = {
        {"upright", 0, {1, 1}, {20, 0}},
        {"quarter turn anticlockwise", 90, {1, 1}, {0, 20}},
        {"quarter turn clockwise", -90, {1, 1}, {0, -20}},
        {"half turn", 180, {1, 1}, {-20, 0}},
        {"mirrored in x", 0, {-1, 1}, {-20, 0}},
        {"mirrored in y and turned", 90, {1, -1}, {0, 20}},
    };
    for (const Orientation& c : cases) {
        GameObject* object = GameObject::CreateRect(c.name, canvasObject, {80, 40});
        object->SetLocalRotation(c.rotation);
        object->SetLocalScale({c.scale.x, c.scale.y, 1});
        object->AddComponent<Image>()->SetSprite(picture);
        auto frame = renderer().CaptureFrame();
        ExpectColor(PixelAtScene(*frame, c.blueOffset), kBlue, c.name);
        ExpectColor(PixelAtScene(*frame, c.blueOffset * -1), kRed, c.name);
        // Removed before the next case, so that a leftover picture cannot supply the sampled
        // pixels.
        GameObject::DestroyImmediate(object);
    }
}

// Black images over white make the effective alpha readable from one channel: red is 1 minus the
// product of the alphas from the image up through its groups.
TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    AddImage("backdrop", canvasObject, {0, 0}, {600, 600}, Color::White());
    GameObject* outer = GameObject::CreateRect("outer", canvasObject, {600, 600});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    AddImage("half", outer, {-100, 0}, {50, 50}, Color::Black());
    GameObject* inner = GameObject::CreateRect("inner", outer, {600, 600});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Three factors of 0.5 give 0.125, so red reads 1 - 0.125 = 0.875. Missing one factor would
    // give 0.75, well outside the tolerance.
    AddImage("quarter", inner, {100, 0}, {50, 50}, Color::Black().WithAlpha(0.5f));
    GameObject* hidden = GameObject::CreateRect("hidden", canvasObject, {600, 600});
    // Alpha 0 on the group must hide an opaque child: the backdrop stays white at (0, 200), which
    // lies inside its 600x600 area.
    hidden->AddComponent<CanvasGroup>()->SetAlpha(0);
    AddImage("invisible", hidden, {0, 200}, {50, 50}, Color::Black());

    auto frame = renderer().CaptureFrame();
    EXPECT_NEAR(PixelAtScene(*frame, {-100, 0}).r, 0.5f, 0.02f);
    EXPECT_NEAR(PixelAtScene(*frame, {100, 0}).r, 0.875f, 0.02f) << "0.5 x 0.5 x 0.5 of black over white";
    EXPECT_NEAR(PixelAtScene(*frame, {0, 200}).r, 1, 0.02f);
}

// The scene grows step by step, and each check relies on the objects left by the ones before it.
TEST_F(RendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    AddImage("red", canvasObject, {0, 0}, {100, 100}, kRed);
    Image* blue = AddImage("blue", canvasObject, {20, 0}, {100, 100}, kBlue);
    // Red covers x from -50 to 50 and blue from -30 to 70, so x 10 lies in both and its colour
    // names the one on top.
    ExpectColor(PixelAtScene(*renderer().CaptureFrame(), {10, 0}), kBlue, "later sibling on top");
    blue->gameObject().SetAsFirstSibling();
    ExpectColor(PixelAtScene(*renderer().CaptureFrame(), {10, 0}), kRed, "after moving blue first");

    GameObject* below = GameObject::CreateRect("below", nullptr, {720, 1280});
    below->AddComponent<Canvas>()->SetSortingOrder(-1);
    // Green reaches to x -150 and red ends at -50, so x -120 shows green alone while x 10 shows
    // whether it stays beneath.
    AddImage("green", below, {0, 0}, {300, 300}, {0, 1, 0, 1});
    ExpectColor(PixelAtScene(*renderer().CaptureFrame(), {10, 0}), kRed, "a lower sorting order draws first");
    ExpectColor(PixelAtScene(*renderer().CaptureFrame(), {-120, 0}), {0, 1, 0, 1}, "and shows where nothing covers");

    GameObject* popup = GameObject::CreateRect("popup", canvasObject, {100, 100});
    popup->AddComponent<Canvas>()->SetSortingOrder(5);
    AddImage("white", popup, {0, 0}, {30, 30}, Color::White());
    // As first sibling the popup would be drawn beneath red and blue by tree order, so white on
    // top can come only from its sorting order.
    popup->SetAsFirstSibling();
    ExpectColor(PixelAtScene(*renderer().CaptureFrame(), {0, 0}), Color::White(),
                "a nested canvas with a higher order draws over its parent's later children");
}

// Counts drawn frames rather than looking at pixels, since redrawing an unchanged scene would look
// the same. The steps share one baseline, so drawn + 1 and drawn + 2 are running totals.
TEST_F(RendererTest, DrawsOnlyWhenTheSceneChanged) {
    Image* image = AddImage("image", canvasObject, {0, 0}, {100, 100}, kRed);
    // The first step draws the new scene; the baseline is taken after it so that this frame is not
    // counted against the unchanged ones.
    runtime().StepFrames(1);
    uint64_t drawn = renderer().framesDrawn();
    runtime().StepFrames(10);
    EXPECT_EQ(renderer().framesDrawn(), drawn) << "an unchanged scene is not drawn again";

    image->SetColor(kRed);
    runtime().StepFrames(1);
    EXPECT_EQ(renderer().framesDrawn(), drawn) << "setting the same colour changes nothing";

    image->SetColor(kBlue);
    // One change followed by three steps must add one frame, not three: drawing clears the pending
    // change.
    runtime().StepFrames(3);
    EXPECT_EQ(renderer().framesDrawn(), drawn + 1);

    image->gameObject().SetLocalPosition({200, 0, 0});
    // No step runs between the move and the capture, so the capture itself has to draw, and the
    // step after it must find nothing left to do.
    auto frame = renderer().CaptureFrame();
    ExpectColor(PixelAtScene(*frame, {200, 0}), kBlue, "a capture draws a pending change first");
    EXPECT_EQ(renderer().framesDrawn(), drawn + 2);
    runtime().StepFrames(1);
    EXPECT_EQ(renderer().framesDrawn(), drawn + 2) << "the capture's drawing counts for the frame";
}

// The frame's pixels, to compare two frames exactly.
std::vector<uint32_t> Pixels(const Texture& frame) {
    const SDL_Surface* surface = frame.surface();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        // Pitch is the length of a row in bytes and may exceed the width times 4. Stepping by it
        // and copying w pixels keeps padding, whose content is undefined, out of the comparison.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
}

bool Covered(const std::vector<Rect>& areas, Rect r) {
    // Tests the centre of each pixel in r, so points stay clear of shared edges. Areas may cover r
    // jointly, with no single one containing it; an r of zero size counts as covered.
    for (float y = r.y; y < r.yMax(); ++y)
        for (float x = r.x; x < r.xMax(); ++x)
            if (std::none_of(areas.begin(), areas.end(), [&](const Rect& a) { return a.Contains({x + 0.5f, y + 0.5f}); }))
                return false;
    return true;
}

// Noise, so that any pixel painted from the wrong place or in the wrong order shows.
std::shared_ptr<Texture> Noise(int w, int h) {
    // The factors and moduli differ per channel, so neighbouring pixels differ and the pattern
    // repeats late: red after 11 columns, green after 7 rows. Pixel (1, 1) is 0.7, 5/6 and 0.5.
    // Alpha is 1 throughout, so the pictures count as opaque.
    return MakePicture(w, h, [](int x, int y) {
        return Color{static_cast<float>(x * 7 % 11) / 10, static_cast<float>(y * 5 % 7) / 6,
                     static_cast<float>((x + y) % 5) / 4, 1};
    });
}

// Each change is repainted only where it shows; the frame left must be the one that repainting all of it
// gives, pixel for pixel.
TEST_F(RendererTest, AFrameRepaintedWhereItChangedIsTheFrameRepaintedWhole) {
    // An odd size stretched to 720x1280 gives a scale that is not whole, so a repainted part
    // sampled from a slightly different place than in a full repaint would differ.
    auto noise = MakeSprite(Noise(37, 23));
    Image* background = AddImage("background", canvasObject, {0, 0}, {720, 1280}, Color::White());
    background->SetSprite(noise);
    Image* plain = AddImage("plain", canvasObject, {-60, 40}, {90, 70}, kRed);
    Image* picture = AddImage("picture", canvasObject, {-60, 80}, {53, 41}, {1, 1, 1, 0.7f});
    picture->SetSprite(noise);
    Image* turned = AddImage("turned", canvasObject, {120, -40}, {60, 30}, Color::White());
    turned->SetSprite(noise);
    turned->gameObject().SetLocalRotation(30);
    Image* frame = AddImage("frame", canvasObject, {40, 60}, {120, 48}, {0.5f, 1, 1, 1});
    frame->SetSprite(MakeSprite(Noise(12, 12)));
    frame->SetSliceBorder(4);
    Image* ticker = AddImage("ticker", canvasObject, {300, -600}, {10, 10}, kBlue);
    // Applied in order to one scene, each on top of the last; showing the picture again needs the
    // step that hid it, so entries cannot be reordered freely.
    const Change changes[] = {
        {"a picture moves over others", [&] { picture->gameObject().SetLocalPosition({-20, 60, 0}); }},
        {"a colour changes", [&] { plain->SetColor({0, 1, 0, 0.5f}); }},
        {"the drawing order changes", [&] { plain->gameObject().SetAsLastSibling(); }},  // over the picture
        {"a picture is hidden", [&] { picture->gameObject().SetActive(false); }},
        {"it shows again elsewhere", [&] {
             picture->gameObject().SetActive(true);
             picture->gameObject().SetLocalPosition({60, -20, 0});
         }},
        {"a picture turns", [&] { turned->gameObject().SetLocalRotation(75); }},
        {"a picture grows", [&] { picture->gameObject().SetLocalScale({1.7f, 1.3f, 1}); }},
        {"a picture takes another sprite", [&] { turned->SetSprite(MakeSprite(Noise(5, 9))); }},
        {"a sliced frame stretches", [&] { frame->gameObject().SetSize({160, 60}); }},
        {"the background darkens", [&] { background->SetColor({0.8f, 0.8f, 0.8f, 1}); }},
    };
    // Gets the first full drawing and the making of prepared copies out of the way, so the loop
    // starts from a settled frame.
    Settle(*ticker);
    for (const Change& change : changes) {
        change.make();
        Settle(*ticker);
        const std::vector<uint32_t> partly = Pixels(*renderer().CaptureFrame());
        // Keeps the comparison meaningful: had the last frame been repainted across the full
        // width, matching a full repaint would prove nothing. Nothing is pending at the capture,
        // so the list still describes the last frame of Settle.
        EXPECT_LT(renderer().repaintedLastFrame().front().w, 720) << change.what << ": the last frame repainted a part";
        renderer().RepaintAll();
        EXPECT_TRUE(partly == Pixels(*renderer().CaptureFrame())) << change.what;
    }
}

// Cards of several parts, each changed deep in the tree: every change must reach the frame (it differs from the
// frame before) exactly as a fresh listing of the whole scene draws it, while the cards left alone are drawn
// from what the frame before listed for them.
TEST_F(RendererTest, AChangeAnywhereInTheTreeIsDrawnAsAFreshListingDrawsIt) {
    Image* background = AddImage("background", canvasObject, {0, 0}, {720, 1280}, Color::White());
    background->SetSprite(MakeSprite(Noise(37, 23)));
    struct Card {
        Image* body;
        Image* sign;
        Image* corner;
    };
    std::vector<Card> cards;
    for (int i = 0; i < 4; ++i) {
        // Centres at x -240, -80, 80 and 240 with a width of 120 leave gaps of 40, so the cards
        // start out apart and a change to one does not touch its neighbours.
        Image* body = AddImage("card", canvasObject, {-240 + 160.f * i, 200}, {120, 170}, {0.9f, 0.9f, 0.8f, 1});
        Image* sign = AddImage("sign", &body->gameObject(), {0, 20}, {50, 50}, Color::White());
        sign->SetSprite(MakeSprite(Noise(9, 13)));
        // Sits wholly outside the sign it belongs to: its right edge is 30 left of the sign's
        // centre, which reaches only 25. Repainting just the sign's own rectangle would miss it.
        Image* corner = AddImage("corner", &sign->gameObject(), {-40, 45}, {20, 20}, kRed);
        AddImage("stamp", &body->gameObject(), {15, 35}, {30, 30}, kBlue);  // over a corner of the sign
        cards.push_back({body, sign, corner});
    }
    // A stretched strip along the first card's foot: it follows the card's width.
    GameObject* strip = GameObject::CreateRect("strip", &cards[0].body->gameObject(), {-10, 12});
    strip->SetRect({{-10, 12}, {0, 0}, {1, 0}, {0.5f, 0}});
    strip->AddComponent<Image>()->SetColor(kBlue);
    Text* label = cards[3].body->gameObject().AddComponent<Text>();
    label->SetFontSize(30);
    label->SetColor(kBlue);
    label->SetText("7");
    // The frames that settle a change are asked for from a canvas of their own: nothing of this one is marked by them.
    GameObject* tickerCanvas = GameObject::CreateRect("ticker canvas", nullptr, {720, 1280});
    tickerCanvas->AddComponent<Canvas>();
    Image* ticker = AddImage("ticker", tickerCanvas, {300, -600}, {10, 10}, kBlue);
    // These run in sequence on the same cards and build on each other: the corner faded on card 1
    // is later the part that moves to card 2, whose own corner has been removed by then. Swapping
    // the sign and the stamp shows because the two overlap.
    const Change changes[] = {
        {"a card moves with its parts", [&] { cards[0].body->gameObject().SetLocalPosition({-250, 150, 0}); }},
        {"a part takes another sprite", [&] { cards[1].sign->SetSprite(MakeSprite(Noise(5, 9))); }},
        {"a part of a part fades", [&] { cards[1].corner->SetColor(kRed.WithAlpha(0.3f)); }},
        {"a part is added", [&] { AddImage("new", &cards[2].sign->gameObject(), {10, -10}, {16, 16}, kBlue); }},
        {"a part is removed", [&] { GameObject::Destroy(&cards[2].corner->gameObject()); }},
        {"a part is hidden", [&] { cards[3].sign->gameObject().SetActive(false); }},
        {"it shows again", [&] { cards[3].sign->gameObject().SetActive(true); }},
        {"a part's picture is switched off", [&] { cards[1].sign->SetEnabled(false); }},
        {"a part moves to another card", [&] { cards[1].corner->gameObject().SetParent(&cards[2].body->gameObject(), false); }},
        {"two parts swap places in the drawing order", [&] { cards[0].sign->gameObject().SetAsLastSibling(); }},
        {"a card and its parts fade together", [&] { cards[3].body->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"a card widens and its stretched strip with it", [&] { cards[0].body->gameObject().SetSize({150, 170}); }},
        {"a card turns", [&] { cards[2].body->gameObject().SetLocalRotation(20); }},
        {"a text changes", [&] { label->SetText("Q"); }},
    };
    Settle(*ticker);
    for (const Change& change : changes) {
        // Taken before the change with the ticker at its resting place, to which Settle returns
        // it. Any difference afterwards is due to the change, so a change the renderer failed to
        // notice is caught here.
        const std::vector<uint32_t> unchanged = Pixels(*renderer().CaptureFrame());
        change.make();
        Settle(*ticker);
        const std::vector<uint32_t> partly = Pixels(*renderer().CaptureFrame());
        EXPECT_FALSE(partly == unchanged) << change.what << ": the change shows";
        // Discards what was kept from earlier frames as far as the picture goes, giving the
        // reference. It must follow the copy into partly, or both sides would hold the full
        // repaint.
        renderer().RepaintAll();
        EXPECT_TRUE(partly == Pixels(*renderer().CaptureFrame())) << change.what;
    }
}

// Noise with a soft, rounded edge, as a card face is: opaque inside, see-through at its corners and rim.
std::shared_ptr<Texture> CardFace(int w, int h) {
    return MakePicture(w, h, [w, h](int x, int y) {
        // Distance in pixels to the nearest side; 0 marks the outermost ring, which gets alpha
        // 0.4.
        const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
        // How far the pixel reaches into a corner zone, 0 along the straight sides and the middle.
        // For a width of 70, x 0 and x 69 both give 6.
        const int cornerX = std::max({0, 6 - x, x - (w - 7)}), cornerY = std::max({0, 6 - y, y - (h - 7)});
        // A circle of radius 6 rounds each corner. Pixel (0, 0) gives 72 and is clear, (2, 2)
        // gives 32 and is opaque, and (0, 6) gives exactly 36, so it stays as part of the rim.
        const bool outside = cornerX * cornerX + cornerY * cornerY > 36;
        const float alpha = outside ? 0 : edge == 0 ? 0.4f : 1;
        return Color{static_cast<float>(x * 7 % 11) / 10, static_cast<float>(y * 5 % 7) / 6, 0.5f, alpha};
    });
}

// Pictures under opaque ones are painted only where they show: the frame must be the one that painting every
// picture in full gives (the same scene with the cards a hair short of opaque, which hides nothing).
TEST_F(RendererTest, WhatOpaquePicturesHideIsLeftOutAndTheFrameIsTheSame) {
    Image* background = AddImage("background", canvasObject, {0, 0}, {720, 1280}, Color::White());
    background->SetSprite(MakeSprite(Noise(720, 1280)));
    std::vector<Image*> pictures;
    SpritePtr face = MakeSprite(CardFace(70, 100));
    // Fans down, up and to the right, each card hiding a side of the one before, and one card across them.
    const struct {
        Vec2 from, step;
    } fans[] = {{{-100, 200}, {0, -28}}, {{150, -300}, {0, 28}}, {{-250, -400}, {20, 0}}};
    for (const auto& fan : fans)
        for (int i = 0; i < 5; ++i) {
            // In the first fan the centres step down by 28 while cards are 100 high, so each
            // leaves a strip 28 high of the one before in view.
            Image* card = AddImage("card", canvasObject, fan.from + fan.step * static_cast<float>(i), {70, 100}, Color::White());
            card->SetSprite(face);
            // A child drawn over its card and under the next one. It is kept out of pictures, so
            // its alpha of 0.8 is the same in both runs.
            AddImage("sign", &card->gameObject(), {0, 0}, {30, 30}, {0, 0, 1, 0.8f});
            pictures.push_back(card);
        }
    Image* across = AddImage("across", canvasObject, {-60, 120}, {70, 100}, Color::White());
    across->SetSprite(face);
    pictures.push_back(across);
    Image* turned = AddImage("turned", canvasObject, {-110, 60}, {70, 100}, Color::White());
    turned->SetSprite(face);
    turned->gameObject().SetLocalRotation(15);
    pictures.push_back(turned);
    // Returns the frame after a partial repaint and the one after a full repaint, with the cards
    // at the given alpha. The third card of the first fan is moved up by 3 for the first and put
    // back for the second, so both calls start from the same layout.
    auto frame = [&](float alpha) {
        for (Image* picture : pictures) picture->SetColor(Color::White().WithAlpha(alpha));
        runtime().Step();
        pictures[2]->gameObject().SetLocalPosition({-100, 200 - 56.f + 3, 0});  // a part of the column repainted
        runtime().Step();
        const std::vector<uint32_t> partly = Pixels(*renderer().CaptureFrame());
        pictures[2]->gameObject().SetLocalPosition({-100, 200 - 56.f, 0});
        renderer().RepaintAll();
        return std::pair{partly, Pixels(*renderer().CaptureFrame())};
    };
    const auto [partly, whole] = frame(1);
    const auto [partlyInFull, wholeInFull] = frame(0.996f);  // 254 of 255: blended, hiding nothing
    // Compares the three low bytes of each pixel and leaves out the top one. A difference of 2
    // steps is let through because cards at 254 of 255 let a trace of what lies beneath through,
    // and blending rounds.
    auto near = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)) > 2)
                    return false;
        return a.size() == b.size();
    };
    EXPECT_TRUE(near(whole, wholeInFull)) << "repainted whole";
    EXPECT_TRUE(near(partly, partlyInFull)) << "repainted where a card moved";
}

TEST_F(RendererTest, AMovedPictureRepaintsItsOldAndNewPlaceAndAColourChangeItsOwn) {
    Image* background = AddImage("background", canvasObject, {0, 0}, {720, 1280}, Color::White());
    background->SetSprite(MakeSprite(Noise(37, 23)));
    Image* card = AddImage("card", canvasObject, {-200, 300}, {70, 100}, kRed);
    Image* far = AddImage("far", canvasObject, {250, -500}, {50, 50}, kBlue);
    // The second position is the one the card started from, so the rectangles below can be worked
    // out from (-200, 300).
    for (float x : {-210.f, -200.f}) {  // two frames in a row: the background's prepared copy is made
        card->gameObject().SetLocalPosition({x, 300, 0});
        runtime().Step();
    }
    // In window pixels: x from 360 + (x - 35), y from 640 - (300 + 50).
    const Rect before{125, 290, 70, 100}, after{225, 290, 70, 100}, farAway{585, 1115, 50, 50};
    card->gameObject().SetLocalPosition({-100, 300, 0});
    runtime().Step();
    const std::vector<Rect> moved = renderer().repaintedLastFrame();
    EXPECT_TRUE(Covered(moved, before)) << "where it was";
    EXPECT_TRUE(Covered(moved, after)) << "where it is";
    float area = 0;
    for (const Rect& r : moved) {
        EXPECT_FALSE(r.Overlaps(farAway)) << "nothing else changed";
        area += r.w * r.h;
    }
    // The two places measure 14000 together and the limit is 21000. That allows some margin around
    // them but not a repaint of one large part of the window.
    EXPECT_LT(area, 3 * 70 * 100) << "little more than the two places";

    far->SetColor(kRed);
    runtime().Step();
    const std::vector<Rect> recoloured = renderer().repaintedLastFrame();
    ASSERT_EQ(recoloured.size(), 1u);
    EXPECT_TRUE(Covered(recoloured, farAway));
    // The image itself is 2500 pixels; 3600 leaves room for about five pixels of margin on each
    // side.
    EXPECT_LT(recoloured[0].w * recoloured[0].h, 60 * 60);
}

// Screens opened at many sizes leave copies behind: past the budget the undrawn ones go, and a picture drawn
// again is copied anew to the same pixels.
TEST_F(RendererTest, ResizedCopiesPastTheBudgetGoAndAreMadeAgainAlike) {
    auto noise = MakeSprite(Noise(60, 60));
    Image* ticker = AddImage("ticker", canvasObject, {300, -600}, {4, 4}, kRed);
    Image* first = AddImage("first", canvasObject, {0, 0}, {500, 900}, Color::White());
    first->SetSprite(noise);
    Settle(*ticker);
    // The reference is taken after Settle, when the resized copy is in use, and again after Settle
    // at the end, so both come from a prepared copy with the ticker in the same place.
    const std::vector<uint32_t> before = Pixels(*renderer().CaptureFrame());
    first->gameObject().SetActive(false);
    const size_t copyBytes = 700 * 1200 * 4;
    for (size_t i = 0; i * copyBytes <= Renderer::PREPARED_COPIES_BUDGET; ++i) {
        // Each height is 8 less than the last (1200, 1192, 1184), so the shared sprite needs a new
        // copy each time instead of reusing one.
        Image* other = AddImage("other", canvasObject, {0, 0}, {700, 1200 - 8.f * static_cast<float>(i)}, Color::White());
        other->SetSprite(noise);
        Settle(*ticker);
        // Hidden after it has been drawn long enough to have a copy; from then on that copy is
        // undrawn and may be dropped.
        other->gameObject().SetActive(false);
    }
    Settle(*ticker);
    EXPECT_LE(renderer().preparedCopyBytes(), Renderer::PREPARED_COPIES_BUDGET);
    first->gameObject().SetActive(true);
    Settle(*ticker);
    EXPECT_TRUE(Pixels(*renderer().CaptureFrame()) == before) << "drawn from a new copy, pixel for pixel";
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame) {
    AddImage("image", canvasObject, {-300, 500}, {60, 60}, kBlue);
    std::string path = dataDir() + "/shot.png";
    ASSERT_TRUE(renderer().SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded);
    // The loaded format depends on the file, so it is converted to 32-bit pixels before being
    // read. Conversion makes a new surface, which is why the loaded one is freed separately.
    Texture shot(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot.width(), 720);
    EXPECT_EQ(shot.height(), 1280);
    ExpectColor(PixelAtScene(shot, {-300, 500}), kBlue, "saved pixel");

    // Started after the successful save, so the message it finds belongs to the failing one. A
    // missing folder must give false and a log entry rather than end the program.
    testsupport::LogCapture log;
    EXPECT_FALSE(renderer().SaveScreenshot(dataDir() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("cannot save the screenshot"));
}

// The window path with SDL's dummy video driver: exposing or resizing the window repaints an unchanged scene.
TEST(RendererWindowTest, WindowEventsForceARepaint) {
    // Declared before the runtime that uses its path: locals are destroyed in reverse order, so
    // the folder outlives the runtime.
    testsupport::TempDir data;
    Runtime::Options options = testsupport::HeadlessOptions(data.path());
    options.headless = false;
    options.openWindow = true;
    options.width = 480;
    options.height = 400;
    Runtime runtime(options);
    Renderer& renderer = *runtime.renderer();
    ASSERT_TRUE(renderer.hasWindow());
    EXPECT_EQ(renderer.OutputSize(), (Vec2{480, 400}));
    // The first call draws the new scene and the second finds nothing to do. This pair sets up the
    // check below, where the same unchanged scene is drawn again because of the event alone.
    EXPECT_TRUE(renderer.DrawIfChanged(runtime.scene()));
    EXPECT_FALSE(renderer.DrawIfChanged(runtime.scene()));

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // Addresses the event to this renderer's window, as a real one would be.
    event.window.windowID = SDL_GetWindowID(renderer.window());
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&event);
    EXPECT_TRUE(renderer.DrawIfChanged(runtime.scene()));
    // One exposure is worth one repaint; the request must not stay set after it has been served.
    EXPECT_FALSE(renderer.DrawIfChanged(runtime.scene()));
    // SDL's event queue is shared by the whole process, so what was pushed here is removed before
    // other tests run.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Below that the cards are too small to read; resizing, as a player does, keeps to it too.
TEST(RendererWindowTest, AWindowOrSurfaceIsNeverSmallerThanTheSmallestPlayableSize) {
    // Runs the same checks with a real window and with an offscreen surface, as the lower limit
    // has to hold on both paths; the trace names the one that failed.
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "window" : "offscreen");
        testsupport::TempDir data;
        Runtime::Options options = testsupport::HeadlessOptions(data.path());
        options.headless = !window;
        options.openWindow = window;
        options.width = 480;
        options.height = 800;
        Runtime runtime(options);
        Renderer& renderer = *runtime.renderer();
        renderer.Resize(1280, 720);
        EXPECT_EQ(renderer.OutputSize(), (Vec2{1280, 720}));
        EXPECT_EQ(renderer.CaptureFrame()->width(), 1280);
        // Both sides are below the limit, so each is raised to MIN_WINDOW_SIDE; the request is
        // adjusted rather than refused, which would have left 1280x720.
        renderer.Resize(150, 150);
        EXPECT_EQ(renderer.OutputSize(), (Vec2{Renderer::MIN_WINDOW_SIDE, Renderer::MIN_WINDOW_SIDE}));
    }
}

}  // namespace
