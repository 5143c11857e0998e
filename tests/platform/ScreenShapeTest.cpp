// Forcing an orientation on each kind of screen, and a desktop window's placement, with SDL's dummy video
// driver standing in for the desktop (one display of 1024 x 768).
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/WindowPlacement.h"
#include "tests/support/TestRuntime.h"

using namespace platform;

namespace {

constexpr int kMin = Renderer::MIN_WINDOW_SIDE;

// Turning does not simply swap the sides: the long side is kept and the short one becomes 9/16 of
// it. The 400 x 300 window therefore turns into 225 x 400, not 300 x 400.
TEST(WindowFrameTest, TurningKeepsTheLongSideAndTheCentreAndStaysInsideTheArea) {
    const WindowFrame desktop{0, 0, 1920, 1050};
    struct Case {
        const char* what;
        WindowFrame frame;
        bool landscape;
        WindowFrame turned;
    };
    for (const Case& c : {
             // The centre is (800 + 180, 200 + 320) = (980, 520), so the 640 x 360 result starts
             // at (980 - 320, 520 - 180) = (660, 340).
             Case{"a 9:16 window in the middle", {800, 200, 360, 640}, true, {660, 340, 640, 360}},
             Case{"a square window", {100, 100, 500, 500}, false, {209, 100, 281, 500}},
             // 1600 x 900 is 900 x 1600 upright: too tall for the desktop, so it shrinks to its height.
             Case{"too long to stand", {160, 75, 1600, 900}, false, {665, 0, 591, 1050}},
             Case{"near the right edge", {1700, 400, 400, 300}, false, {1695, 350, 225, 400}},
         }) {
        // Names the failing case in the output, since the loop shares one EXPECT.
        SCOPED_TRACE(c.what);
        // A smallest side of 0 switches that limit off, which lets results such as 225 and 281
        // stand. Near the right edge the centred x would be about 1787, and 1920 - 225 = 1695 is
        // the furthest that still fits.
        EXPECT_EQ(TurnedFrame(c.frame, c.landscape, desktop, 0), c.turned);
    }
    // The short side of a small window's other shape grows to the smallest side, the long one with it.
    EXPECT_EQ(TurnedFrame({0, 0, 400, 400}, true, desktop, kMin), (WindowFrame{0, 20, 640, 360}));
}

TEST(WindowFrameTest, AFrameIsMovedAndShrunkOntoTheArea) {
    // The area starts at y = 30 rather than 0, so a result that ignored the area's origin would
    // fail.
    const WindowFrame desktop{0, 30, 1920, 1050};
    // The size fits and stays; only the position moves, to x = 1920 - 800 = 1120 and to the area's
    // top.
    EXPECT_EQ(KeptInside({2500, -200, 800, 600}, desktop, kMin), (WindowFrame{1120, 30, 800, 600}));
    EXPECT_EQ(KeptInside({-100, 100, 2400, 1500}, desktop, kMin), (WindowFrame{0, 30, 1920, 1050}));
    // A frame can also grow: both sides rise to the smallest side while the corner stays where it
    // was.
    EXPECT_EQ(KeptInside({10, 40, 100, 100}, desktop, kMin), (WindowFrame{10, 40, kMin, kMin}));
}

// The runtime's screens: a window, an offscreen surface, none; on a desktop and on a phone.
Runtime::Options ScreenOptions(const std::string& dataDir, bool window, EnginePlatform platform, int width,
                               int height) {
    // Starts from the headless options and then overrides them, so headless and openWindow are set
    // as opposites and cannot disagree.
    Runtime::Options options = testsupport::HeadlessOptions(dataDir);
    options.headless = !window;
    options.openWindow = window;
    options.platform = platform;
    options.width = width;
    options.height = height;
    return options;
}

TEST(ForcedOrientationTest, APhoneTurnsItsScreenAndADesktopTakesTheOtherShape) {
    struct Case {
        const char* what;
        bool render, window;
        EnginePlatform platform;
        int width, height;
        int turnedWidth, turnedHeight;
    };
    // A phone's screen and a run without drawing swap their sides exactly. A desktop surface takes
    // the 16:9 shape of its long side instead: 2340 * 9 / 16 = 1316. The window is 9:16 already,
    // so for it both ways give 720 x 405.
    for (const Case& c : {
             Case{"a phone's screen", true, false, EnginePlatform::Android, 1080, 2340, 2340, 1080},
             Case{"a run that draws nothing", false, false, EnginePlatform::Desktop, 1080, 2340, 2340, 1080},
             Case{"a desktop surface", true, false, EnginePlatform::Desktop, 1080, 2340, 2340, 1316},
             Case{"a desktop window", true, true, EnginePlatform::Desktop, 405, 720, 720, 405},
         }) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir data;
        Runtime::Options options = ScreenOptions(data.path(), c.window, c.platform, c.width, c.height);
        // Set before the Runtime is built from these options; without rendering, the renderer is
        // not touched below.
        options.render = c.render;
        Runtime runtime(options);
        Device& device = runtime.device();

        runtime.ForceOrientation(ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(device.orientation(), ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(device.screenWidth(), c.turnedWidth);
        EXPECT_EQ(device.screenHeight(), c.turnedHeight);
        if (c.render) {
            const Vec2 turned{static_cast<float>(c.turnedWidth), static_cast<float>(c.turnedHeight)};
            EXPECT_EQ(runtime.renderer()->OutputSize(), turned);
        }

        // Asking again for the orientation already held must leave the screen as it is, not turn
        // it a second time.
        runtime.ForceOrientation(ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(device.screenWidth(), c.turnedWidth) << "held already";
        runtime.ForceOrientation(ScreenOrientation::Portrait);
        EXPECT_EQ(device.orientation(), ScreenOrientation::Portrait);
        // Just the long side is compared, the number that both ways of turning keep.
        EXPECT_EQ(device.screenHeight(), c.turnedWidth) << "the long side stays";
    }
}

TEST(ForcedOrientationTest, TheDeviceFollowsAWindowThePlayerResizes) {
    testsupport::TempDir data;
    Runtime runtime(ScreenOptions(data.path(), true, EnginePlatform::Desktop, 405, 720));
    runtime.renderer()->Resize(800, 500);
    // The device takes over the new surface size during a step; 800 is wider than 500, so it reads
    // as landscape.
    runtime.Step();
    EXPECT_EQ(runtime.device().screenWidth(), 800);
    EXPECT_EQ(runtime.device().orientation(), ScreenOrientation::LandscapeLeft);
    // A screen a test gives the device holds until the surface changes again.
    runtime.device().SetScreenSize(1080, 2340);
    // The surface is still 800 x 500, so a step that copied its size regardless of change would
    // overwrite the 1080.
    runtime.Step();
    EXPECT_EQ(runtime.device().screenWidth(), 1080);
}

// Runs against a real SDL window. The runtime is built from data.path(), so data must stay
// declared before it. Placement() dereferences what the renderer returns and hands out a copy, a
// snapshot to be taken again after each change.
class WindowPlacementTest : public ::testing::Test {
protected:
    WindowPlacementTest() : runtime(ScreenOptions(data.path(), true, EnginePlatform::Desktop, 405, 720)) {}
    // SDL's event queue is shared by the whole process, so window events left over here would
    // otherwise reach the next test's runtime.
    ~WindowPlacementTest() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    Renderer& renderer() { return *runtime.renderer(); }
    WindowPlacement Placement() { return *renderer().windowPlacement(); }

    testsupport::TempDir data;
    Runtime runtime;
};

TEST_F(WindowPlacementTest, TheWindowShowsWithItsFirstFrame) {
    EXPECT_FALSE(SDL_GetWindowFlags(renderer().window()) & SDL_WINDOW_SHOWN) << "so that it can be placed first";
    runtime.Step();
    EXPECT_TRUE(SDL_GetWindowFlags(renderer().window()) & SDL_WINDOW_SHOWN);
}

TEST_F(WindowPlacementTest, APlacementComesBackOnTheDisplay) {
    renderer().PlaceWindow({{100, 50, 600, 400}, false, false});
    runtime.Step();
    EXPECT_EQ(Placement(), (WindowPlacement{{100, 50, 600, 400}, false, false}));
    EXPECT_EQ(renderer().OutputSize(), (Vec2{600, 400}));

    // Off the display it was on: the middle of the first display.
    renderer().PlaceWindow({{5000, 4000, 600, 400}, false, false});
    // Centred on the 1024 x 768 display: (1024 - 600) / 2 = 212 and (768 - 400) / 2 = 184. No step
    // is needed before reading it back.
    EXPECT_EQ(Placement().frame, (WindowFrame{212, 184, 600, 400}));
    // Larger than the display: cut to it.
    renderer().PlaceWindow({{0, 0, 1500, 400}, false, false});
    EXPECT_EQ(Placement().frame, (WindowFrame{0, 0, 1024, 400}));
}

TEST_F(WindowPlacementTest, FullScreenKeepsTheWindowsOwnFrameToReturnTo) {
    // The last flag asks for full screen; the frame is the one to go back to, and it fits the
    // display, since 40 + 720 = 760.
    renderer().PlaceWindow({{100, 40, 405, 720}, false, true});
    // Before the window shows, as the game takes its orientation at start.
    renderer().TakeShape(true);
    EXPECT_TRUE(Placement().fullScreen) << "the display is landscape already";
    runtime.Step();
    EXPECT_TRUE(Placement().fullScreen);
    EXPECT_EQ(Placement().frame, (WindowFrame{100, 40, 405, 720}));
    EXPECT_EQ(renderer().OutputSize(), (Vec2{1024, 768})) << "the display's shape";

    // The display cannot be portrait, so taking that shape means leaving full screen, and the
    // remembered 405 x 720 frame is used again.
    renderer().TakeShape(false);
    runtime.Step();
    EXPECT_FALSE(Placement().fullScreen);
    EXPECT_EQ(renderer().OutputSize(), (Vec2{405, 720})) << "back to its own portrait frame";
}

}  // namespace
