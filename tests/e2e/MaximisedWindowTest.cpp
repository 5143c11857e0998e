// The real program in a real window on an X server of the test's own (1024 x 768, wider than tall), under a
// window manager that maximises as the player asks it to.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/PreferenceStore.h"
#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;
using testsupport::ChildProcess;

// Starts three kinds of child process in an order they depend on: the X server gives its display
// number, which goes into the DISPLAY of the window manager and of the game. The game is steered
// through its script and the manager through one-line questions and answers; the results come from
// the game's dumps, the stored preferences and the manager's own account of the window. Two runs
// of the game share one data folder, so the second shows what the first one stored.
constexpr float kDesktopWidth = 1024, kDesktopHeight = 768;

// The program in a window, driven by a script on its standard input. Leaks are not looked for: SDL's X11 video
// leaves some in libdbus and in the OpenGL driver it probes, which are not the game's.
class WindowedSpider {
public:
    // The variables are set through env, so they hold for this child alone and not for the test or
    // its other children.
    WindowedSpider(const std::string& display, const std::string& dataDir)
        : spider_({"/usr/bin/env", "DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                   "ASAN_OPTIONS=detect_leaks=0", SPIDER_BINARY,
                   "--seed", "1", "--data-dir", dataDir, "--script", "-"}) {}
    void Send(const std::string& command) { spider_.Write(command + "\n"); }
    // Takes the next line the program prints as the answer, so the dump has to be read before
    // another command that prints a line is sent.
    json Dump() {
        Send("dump");
        const std::optional<std::string> line = spider_.ReadLine();
        if (!line) throw std::runtime_error("the program gave no dump");
        return json::parse(*line);
    }
    ChildProcess::Result Quit() {
        Send("quit");
        return spider_.Wait();
    }

private:
    ChildProcess spider_;
};

// The menu bar has one item for each orientation, and ItemL is found among the dumped objects only
// while the landscape layout is up.
bool Landscape(const json& dump) { return FindObject(dump, "GameCanvas/UIRoot/UIMenu/ItemL") != nullptr; }

void ExpectPilesOnTheDesktop(const json& dump) {
    for (const json& pile : dump["game"]["piles"]) {
        // Piles are measured in window pixels but held against the screen's size, which fits
        // because the maximised window covers the screen from its corner at 0, 0.
        const float x = pile["rect"][0], y = pile["rect"][1], w = pile["rect"][2], h = pile["rect"][3];
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= kDesktopWidth && y + h <= kDesktopHeight)
            << "pile " << pile["id"] << " at (" << x << ", " << y << ")";
    }
}

TEST(MaximisedWindowTest, AMaximisedPortraitWindowTurnsTheGameToLandscapeAndComesBackMaximised) {
    ChildProcess server({"/usr/bin/env", "Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    // With -displayfd 1 the server picks a free display and prints its number on standard output
    // once it is found, so this line both names the display and tells that the server is up.
    const std::optional<std::string> number = server.ReadLine();
    ASSERT_TRUE(number) << "the virtual X server did not start (scripts/install-deps installs Xvfb)";
    const std::string display = ":" + *number;
    ChildProcess manager({"/usr/bin/env", "DISPLAY=" + display, WINDOW_MANAGER});
    // This first line has to be read here, or it would be taken for the answer to the first
    // question asked below.
    ASSERT_EQ(manager.ReadLine(), "ready");
    // A manager that has ended gives an empty answer, which fails the comparison with "done".
    auto ask = [&](const std::string& command) {
        manager.Write(command + "\n");
        return manager.ReadLine().value_or("");
    };

    testsupport::TempDir data;
    const std::string folder = DataFolderWith(data.path() + "/data", {{"Player_IsFirstPlay", 0}});
    {
        WindowedSpider spider(display, folder);
        spider.Send("wait 3");
        ASSERT_FALSE(Landscape(spider.Dump())) << "a first start opens a portrait window";
        ASSERT_EQ(ask("maximise"), "done");
        spider.Send("wait 1");
        const json dump = spider.Dump();
        EXPECT_TRUE(Landscape(dump)) << "the maximised window is the landscape orientation chosen";
        ExpectPilesOnTheDesktop(dump);
        const ChildProcess::Result result = spider.Quit();
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    // Opened after the first run has ended, so it holds what that run left behind at its exit.
    const platform::PreferenceStore store(folder + "/prefs.sqlite");
    EXPECT_EQ(store.GetInt("Setting_Orientation"), 1) << "landscape, as the options store it";
    // Without a stored window the default parses to a JSON null, and the next check fails plainly
    // instead of the parser throwing.
    const json window = json::parse(store.GetString("Setting_Window", "null"));
    ASSERT_TRUE(window.is_object());
    EXPECT_EQ(window["maximised"], true);
    EXPECT_LT(window["width"], window["height"]) << "the portrait frame it is restored to, not the screen";

    WindowedSpider spider(display, folder);
    spider.Send("wait 3");
    const json dump = spider.Dump();
    // The manager is asked rather than the game, so the maximised state is the one the desktop
    // really gave the window.
    const json state = json::parse(ask("state"));
    EXPECT_EQ(state, (json{{"maximised", true}, {"x", 0}, {"y", 0}, {"width", 1024}, {"height", 768}}))
        << "the window asks to be maximised before it first shows";
    EXPECT_TRUE(Landscape(dump));
    ExpectPilesOnTheDesktop(dump);
    const ChildProcess::Result result = spider.Quit();
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace
