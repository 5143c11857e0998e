// The desktop window comes back where the player left it, under SDL's dummy video driver (one display of
// 1024 x 768).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/DesktopWindow.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/WindowPlacement.h"
#include "services/PrefsKey.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using platform::WindowPlacement;

// Runs the program several times over one data directory, so what one run stores is there for the
// next to read. Start and Leave mark the two ends of a run.
class DesktopWindowTest : public ::testing::Test {
protected:
    ~DesktopWindowTest() override {
        // The runtime goes before the flush, so events raised by closing its window are dropped
        // too and do not reach the next test through SDL's process-wide queue.
        runtime.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A run of the program in a window: of its default size, or of one chosen on the command line.
    void Start(bool sizeChosen = false) {
        // Ends an earlier run before the next is built; assigning the new runtime directly would
        // have both alive for a moment.
        runtime.reset();
        platform::Runtime::Options options = testsupport::HeadlessOptions(data.path());
        options.headless = false;
        options.openWindow = true;
        options.width = 405;
        options.height = 720;
        options.sizeChosen = sizeChosen;
        runtime = std::make_unique<platform::Runtime>(options);
        platform::GameObject::Create("GameManager")->AddComponent<DesktopWindow>();
        // One frame, so that the new DesktopWindow component gets to start.
        runtime->Step();
    }
    // Leaving the program flushes the store.
    void Leave() {
        runtime->prefs().Flush();
        runtime.reset();
    }
    // Dereferences without a check, so it may be called only during a windowed run.
    WindowPlacement Placement() const { return *runtime->renderer()->windowPlacement(); }

    testsupport::TempDir data;
    std::unique_ptr<platform::Runtime> runtime;
};

TEST_F(DesktopWindowTest, TheWindowComesBackWhereItWasLeftUnlessTheCommandLineChoosesItsSize) {
    Start();
    // The second round starts from the first one's restored window and ends in full screen, which
    // the checks after the loop build on.
    for (const WindowPlacement& left : {WindowPlacement{{120, 60, 720, 405}, false, false},
                                        WindowPlacement{{90, 30, 405, 720}, false, true}}) {
        runtime->renderer()->PlaceWindow(left);
        // Gives the component a frame with the new placement before Leave flushes the store.
        runtime->Step();
        Leave();
        Start();
        EXPECT_EQ(Placement(), left);
    }
    EXPECT_EQ(runtime->renderer()->OutputSize(), (platform::Vec2{1024, 768})) << "full screen";

    Leave();
    // The stored record still says full screen here, yet the chosen 405 x 720 wins.
    Start(true);
    EXPECT_EQ(runtime->renderer()->OutputSize(), (platform::Vec2{405, 720}));
    EXPECT_FALSE(Placement().fullScreen);
}

TEST_F(DesktopWindowTest, ARecordOfAWindowTheProgramCannotHaveIsPassedOver) {
    Start();
    // In turn: a width of 20, a number where a boolean belongs, and missing fields. The second has
    // a usable 720 x 405, so getting 405 x 720 shows that the whole record is dropped and not just
    // the bad field.
    for (const char* record : {R"({"x":10,"y":10,"width":20,"height":720,"maximised":false,"fullScreen":false})",
                               R"({"x":10,"y":10,"width":720,"height":405,"maximised":1,"fullScreen":false})",
                               R"({"x":10,"y":10,"width":720})"}) {
        SCOPED_TRACE(record);
        runtime->prefs().SetString(PrefsKey::Setting_Window, record);
        Leave();
        Start();
        EXPECT_EQ(runtime->renderer()->OutputSize(), (platform::Vec2{405, 720}));
    }
}

}  // namespace
}  // namespace TorvelGame
