/*
 * Drives a running game with text commands and checks the frames, input events, errors and JSON
 * dumps that result. Run feeds a whole script through the driver, while Execute takes a single
 * command; both act on the fixture's runtime, and dump and peek print to its string stream.
 * Failures reach a caller of Execute as std::invalid_argument, and Run reports them as an Error
 * with the line number. Most expected numbers come from a 720 x 1280 window and a clock fixed at
 * 60 frames a second.
 */
#include "platform/ScriptDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Input.h"
#include "platform/PointerHandlers.h"
#include "platform/StateDump.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestRuntime.h"

namespace {

using platform::GameObject;
using platform::ScriptDriver;

// Writes down the pointer events it receives, with the window position of each.
class PointerLog : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IDragHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerClickHandler {
public:
    void OnPointerDown(const platform::PointerEventData& e) override { Note("down", e); }
    void OnDrag(const platform::PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(const platform::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const platform::PointerEventData& e) override { Note("click", e); }
    std::vector<std::string> events;

private:
    // Turns an event into one string such as "down 300,600", so that a test can compare kind,
    // position and order in a single vector comparison.
    void Note(const char* what, const platform::PointerEventData& e) {
        events.push_back(platform::Format("{0} {1},{2}", what, e.position.x, e.position.y));
    }
};

class ScriptDriverTest : public testsupport::RuntimeTest {
protected:
    void Run(const std::string& script) {
        std::istringstream in(script);
        driver.Run(in);
    }
    // The stream collects all output, so it is emptied first; otherwise an earlier dump would
    // stand before this one and the parse would fail.
    nlohmann::json DumpNow() {
        out.str("");
        driver.Execute("dump");
        return nlohmann::json::parse(out.str());
    }

    // Must stay declared before driver, which is constructed with it.
    std::ostringstream out;
    ScriptDriver driver{runtime(), out};
};

TEST_F(ScriptDriverTest, FramesAndWaitsAdvanceTheFixedClockExactly) {
    // Mixes a Windows line end, a tab, doubled spaces, a trailing comment and an empty line, which
    // must not change the result: 3 + 30 frames, and 33 / 60 s = 550,000 microseconds.
    Run("frames 3\r\n\twait  0.5   # thirty frames\n\n");
    EXPECT_EQ(runtime().clock().frameCount(), 33);
    EXPECT_EQ(runtime().clock().now(), 550'000);
}

TEST_F(ScriptDriverTest, ErrorsCarryTheLineNumber) {
    try {
        Run("frames 1\n# comment\n\njump 3\nframes 1\n");
        FAIL() << "no error";
    } catch (const ScriptDriver::Error& e) {
        // Comments and empty lines count, so the number matches what an editor shows.
        EXPECT_EQ(e.line, 4);
        EXPECT_STREQ(e.what(), "line 4: unknown command 'jump'");
    }
    EXPECT_EQ(runtime().clock().frameCount(), 1) << "the script stops at the bad line";
}

// Calls Execute directly, so the messages come without a line number. Only a fragment of each is
// compared, which leaves the rest of the wording free.
TEST_F(ScriptDriverTest, RefusesMalformedCommands) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Note the difference between "wait 1e300", which is a number but out of range, and "wait
    // inf", which is refused as a number. "key ctrl+" has a valid modifier and then an empty key
    // name.
    const Case cases[] = {
        {"frames -1", "not a count: '-1'"},
        {"frames two", "not a count"},
        {"frames 1 2", "usage: frames N"},
        {"wait", "usage: wait SECONDS"},
        {"wait -0.5", "wait needs 0 to 86400 seconds"},
        {"wait 1e300", "wait needs 0 to 86400 seconds"},
        {"wait inf", "not a number: 'inf'"},
        {"press 10", "usage: press X Y"},
        {"tap 10 y", "not a number: 'y'"},
        {"drag 0 0 10 10 0", "1 to 10000 steps"},
        {"key hyper+z", "unknown modifier 'hyper'"},
        {"key ctrl+", "unknown key ''"},
        {"key nosuchkey", "unknown key 'nosuchkey'"},
        {"click Nowhere", "no active object named 'Nowhere'"},
        {"type", "usage: type TEXT"},
        {"background now", "usage: background"},
        {"dump a b", "usage: dump [FILE.json]"},
        {"peek", "usage: peek MEMBER..."},
        {"peek nothing", "no member 'nothing' in the dump"},
    };
    for (const Case& c : cases) {
        try {
            driver.Execute(c.line);
            // Does not end the test, so one wrongly accepted line does not hide the others.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.line << " -> " << e.what();
        }
    }
}

TEST_F(ScriptDriverTest, PointerCommandsReachTheObjectUnderThePointerOneFrameEach) {
    GameObject* canvas = GameObject::CreateRect("Root", nullptr, {720, 1280});
    canvas->AddComponent<platform::Canvas>();
    GameObject* button = GameObject::CreateRect("Button", canvas, {200, 100});  // window x 260..460, y 590..690
    button->AddComponent<platform::Image>();
    auto* log = button->AddComponent<PointerLog>();

    // click aims at the centre of the named object, (360, 640). The drag covers 100 pixels in 2
    // steps, so it passes x = 320 and ends at 370.
    Run("tap 300 600\nclick Root/Button\ndrag 270 640 370 640 2\n");
    // The drag ends in an "up" without a "click", unlike the tap and the click before it.
    EXPECT_EQ(log->events, (std::vector<std::string>{"down 300,600", "up 300,600", "click 300,600", "down 360,640",
                                                     "up 360,640", "click 360,640", "down 270,640", "drag 320,640",
                                                     "drag 370,640", "up 370,640"}));
    // A tap and a click take a frame to press and a frame to release; the drag takes a press, 2
    // steps and a release.
    EXPECT_EQ(runtime().clock().frameCount(), 2 + 2 + 4);

    log->events.clear();
    Run("press 100 100\nmove 300 600\nrelease 300 600\n");
    // Releasing over the button is not enough: the press belongs to whatever lay under it, so the
    // button gets neither "up" nor "click".
    EXPECT_TRUE(log->events.empty()) << "pressed outside the button";
}

TEST_F(ScriptDriverTest, KeysCarryTheirModifiers) {
    int undo = 0, plainZ = 0, back = 0;
    runtime().input().AddKeyListener("z", {.ctrl = true}, [&] { ++undo; });
    runtime().input().AddKeyListener("z", {}, [&] { ++plainZ; });
    runtime().input().onBackKey().Add([&] { ++back; });
    // Modifier and key names ignore case, so undo counts 2. The plain listener counts 1, which
    // shows that it does not fire while ctrl is held.
    Run("key ctrl+z\nkey Ctrl+Z\nkey z\nkey escape\n");
    EXPECT_EQ(undo, 2);
    EXPECT_EQ(plainZ, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(ScriptDriverTest, ClickNeedsAnObjectOnACanvas) {
    // Active and named, but with no canvas above it, so it has no place in the window to click.
    GameObject::CreateRect("Floating", nullptr, {10, 10});
    EXPECT_THROW(driver.Execute("click Floating"), std::invalid_argument);
}

TEST_F(ScriptDriverTest, QuitStopsTheScriptAndTheRuntime) {
    // quit ends the script as well as the runtime, so the 5 frames after it are not run and the
    // count stays at 2.
    Run("frames 2\nquit\nframes 5\n");
    EXPECT_TRUE(driver.quit());
    EXPECT_TRUE(runtime().quitRequested());
    EXPECT_EQ(runtime().clock().frameCount(), 2);
}

TEST_F(ScriptDriverTest, BackgroundAndForegroundReachTheApp) {
    driver.Execute("background");
    EXPECT_TRUE(runtime().inBackground());
    driver.Execute("foreground");
    EXPECT_FALSE(runtime().inBackground());
}

TEST_F(ScriptDriverTest, DumpListsActiveNamedObjectsOnCanvasesInWindowPixels) {
    GameObject* canvas = GameObject::CreateRect("Root", nullptr, {720, 1280});
    canvas->AddComponent<platform::Canvas>();
    GameObject* card = GameObject::CreateRect("Card", canvas, {90, 130});
    // Positions count from the parent's centre with y upwards, while the dump counts from the
    // window's top left with y downwards. The card's centre is (360 - 45, 640 - 65) = (315, 575),
    // which puts its corner at (270, 510).
    card->SetLocalPosition({-45, 65});  // top left quarter: its lower right corner at the centre
    GameObject::CreateRect("Label", card, {90, 30})->AddComponent<platform::Text>()->SetText("Score 10");
    // The four objects from here on each break one condition for being listed: active, named, with
    // a rectangle, on a canvas.
    GameObject::CreateRect("Hidden", canvas, {10, 10})->SetActive(false);
    GameObject::CreateRect("", canvas, {10, 10});
    GameObject::Create("NoRect", canvas);
    GameObject::CreateRect("OffCanvas", nullptr, {10, 10});
    driver.Execute("frames 2");

    nlohmann::json dump = DumpNow();
    EXPECT_EQ(dump["frame"], 2);
    // 2 / 60 s is 33,333.3 microseconds, and the fraction is dropped.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.033333);  // whole microseconds
    EXPECT_EQ(dump["dialogs"], nlohmann::json::array());
    std::vector<std::string> paths;
    for (auto& object : dump["objects"]) paths.push_back(object["path"]);
    // Parents come before their children, which the indexes used below rely on.
    EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Card", "Root/Card/Label"}));
    EXPECT_EQ(dump["objects"][1]["active"], true);
    EXPECT_EQ(dump["objects"][1]["rect"], nlohmann::json({270, 510, 90, 130}));
    EXPECT_FALSE(dump["objects"][1].contains("text"));
    EXPECT_EQ(dump["objects"][2]["text"], "Score 10");
    EXPECT_EQ(out.str().back(), '\n');
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one line";
}

TEST_F(ScriptDriverTest, DumpCarriesRegisteredMembersAndDialogs) {
    auto& dump = platform::StateDump::Current();
    // The function is stored and called when a dump is made, so a dump shows the value of that
    // moment.
    dump.SetMember("game", [] { return nlohmann::json{{"score", 500}}; });
    dump.SetDialogSource([] { return std::vector<std::string>{"UIMenu", "UIOptions"}; });
    // The dump fills this member itself, so the name cannot be taken.
    EXPECT_THROW(dump.SetMember("objects", [] { return nlohmann::json(); }), std::invalid_argument);

    nlohmann::json state = DumpNow();
    EXPECT_EQ(state["game"]["score"], 500);
    EXPECT_EQ(state["dialogs"], nlohmann::json({"UIMenu", "UIOptions"}));

    dump.RemoveMember("game");
    EXPECT_FALSE(DumpNow().contains("game"));
}

TEST_F(ScriptDriverTest, PeekPrintsOnlyTheNamedMembers) {
    platform::StateDump::Current().SetMember("game", [] { return nlohmann::json{{"score", 500}}; });
    driver.Execute("frames 3");
    driver.Execute("peek game frame");
    // Works because frames prints nothing: the stream holds the output of peek alone. The order of
    // the names does not matter to the comparison.
    EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json({{"game", {{"score", 500}}}, {"frame", 3}}));
}

TEST_F(ScriptDriverTest, DumpToAFile) {
    std::string path = dataDir() + "/state.json";
    driver.Execute("dump " + path);
    std::ifstream file(path);
    nlohmann::json state = nlohmann::json::parse(file);
    EXPECT_EQ(state["frame"], 0);
    // With a file name given, nothing goes to the stream. A folder that does not exist is an error
    // and is not created, as the next line checks.
    EXPECT_TRUE(out.str().empty());
    EXPECT_THROW(driver.Execute("dump " + dataDir() + "/missing/folder/state.json"), std::invalid_argument);
}

}  // namespace
