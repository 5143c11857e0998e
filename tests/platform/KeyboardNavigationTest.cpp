// Dialogs worked by keyboard: the topmost open dialog takes Tab, the arrows, Enter and Space, and a frame shows
// which of its controls the next Enter presses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "tests/support/CanvasTest.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

class KeyboardNavigationTest : public testsupport::CanvasTest {
protected:
    KeyboardNavigationTest() {
        dialog = GameObject::CreateRect("Dialog", &canvas->gameObject(), {720, 1280});
        // A click beside the box closes it: a backdrop under everything, which the keys leave to Escape.
        AddButton("Backdrop", dialog, {360, 640}, {720, 1280});
        // Two rows of two, then a row with a button that is off and a toggle.
        AddButton("A", dialog, {200, 400}, {200, 80});
        AddButton("B", dialog, {520, 410}, {200, 80});
        AddButton("C", dialog, {200, 600}, {200, 80});
        AddButton("D", dialog, {520, 600}, {200, 80});
        AddButton("Off", dialog, {200, 800}, {200, 80})->SetInteractable(false);
        toggle = Box("T", dialog, {520, 800}, {200, 80})->AddComponent<Toggle>();
        // A cell that only takes clicks, as a calendar's days do.
        Box("Cell", dialog, {650, 1000}, {100, 80})->AddComponent<ClickTrigger>()->onClick().Add([this] {
            log.push_back("Cell");
        });
        navigation().Open(*dialog);
    }

    Button* AddButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
        auto* button = Box(name, parent, at, size)->AddComponent<Button>();
        button->onClick().Add([this, name] { log.push_back(name); });
        return button;
    }
    KeyboardNavigation& navigation() { return input().navigation(); }
    std::string Focused() {
        Component* control = navigation().focused();
        return control ? control->gameObject().name() : "";
    }
    // The frame's centre, window pixels; none while it is hidden.
    std::optional<Vec2> FrameCentre() {
        GameObject* frame = dialog->Find("KeyboardFocus");
        if (!frame || !frame->activeInHierarchy()) return std::nullopt;
        const Vec2 centre = frame->worldPosition();
        return Vec2{centre.x + 360, 640 - centre.y};
    }

    GameObject* dialog;
    Toggle* toggle;
    Log log;
};

TEST_F(KeyboardNavigationTest, TabAndTheArrowsChooseAmongTheControlsThatAClickCouldPress) {
    struct Case {
        const char* key;
        KeyModifiers modifiers;
        const char* focused;
    };
    const Case cases[] = {
        {"Return", {}, "A"},  // the first key only shows where the focus starts
        {"Tab", {}, "B"},     // reading order: a row within half a height is one row
        {"Tab", {}, "C"},
        {"Tab", {}, "D"},
        {"Tab", {}, "T"},  // past the button that is off
        {"Tab", {}, "Cell"},
        {"Tab", {}, "A"},  // and round
        {"Tab", {.shift = true}, "Cell"},
        {"Up", {}, "T"},      // the nearest within 45 degrees of the arrow, the one straight ahead first
        {"Up", {}, "D"},
        {"Left", {}, "C"},
        {"Up", {}, "A"},
        {"Right", {}, "B"},
        {"Right", {}, "C"},   // nothing further right: on in reading order
        {"Down", {}, "D"},    // below within 45 degrees only the button that is off: on in reading order
        {"Down", {}, "T"},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.key);
        input().InjectKey(step.key, step.modifiers);
        EXPECT_EQ(Focused(), step.focused);
    }
    EXPECT_EQ(log, Log{}) << "choosing presses nothing";

    input().InjectKey("Space");
    EXPECT_TRUE(toggle->isOn());
    input().InjectKey("Tab");
    input().InjectKey("Return");
    input().InjectKey("Left");
    input().InjectKey("Return");
    input().InjectKey("Keypad Enter");
    EXPECT_EQ(log, (Log{"Cell", "C", "C"}));
    ASSERT_TRUE(FrameCentre());
    EXPECT_NEAR(FrameCentre()->x, 200, 0.5f);
    EXPECT_NEAR(FrameCentre()->y, 600, 0.5f);
}

TEST_F(KeyboardNavigationTest, TheFrameHidesOnAPointerPressAndFollowsItsControl) {
    input().InjectKey("Tab");
    input().InjectKey("Tab");
    ASSERT_EQ(Focused(), "B");
    dialog->Find("B")->SetWorldPosition({0, 0});
    runtime().Step();
    ASSERT_TRUE(FrameCentre());
    EXPECT_NEAR(FrameCentre()->x, 360, 0.5f);
    EXPECT_NEAR(FrameCentre()->y, 640, 0.5f);

    Tap({20, 20});
    EXPECT_FALSE(input().keyboardInUse());
    EXPECT_FALSE(FrameCentre());
    // Enter must not press what the player no longer sees framed: it shows the frame again first.
    input().InjectKey("Return");
    EXPECT_TRUE(FrameCentre());
    EXPECT_EQ(log, Log{"Backdrop"}) << "only the tap";
    input().InjectKey("Return");
    EXPECT_EQ(log, (Log{"Backdrop", "B"}));
}

TEST_F(KeyboardNavigationTest, TheTopmostOpenDialogTakesTheKeysAndTheRestPassOn) {
    Log heard;
    for (const char* key : {"Tab", "Return", "H"}) input().AddKeyListener(key, {}, [&heard, key] { heard.push_back(key); });
    // A dialog on a canvas drawn above, opened before the one on the lower canvas, is still on top.
    GameObject* upper = GameObject::CreateRect("Upper", nullptr, {720, 1280});
    upper->AddComponent<Canvas>()->SetSortingOrder(10);
    AddButton("Ok", upper, {360, 1000}, {200, 80});
    navigation().Close(*dialog);
    navigation().Open(*upper);
    navigation().Open(*dialog);

    input().InjectKey("Tab");
    input().InjectKey("Return");
    input().InjectKey("H");
    EXPECT_EQ(log, Log{"Ok"});
    EXPECT_EQ(heard, Log{"H"}) << "keys that choose nothing pass on";

    upper->SetActive(false);  // hidden without a close: it takes nothing any more
    input().InjectKey("Tab");
    EXPECT_EQ(Focused(), "A");
    navigation().Close(*dialog);
    input().InjectKey("Tab");
    input().InjectKey("Return");
    EXPECT_EQ(heard, (Log{"H", "Tab", "Return"})) << "with no dialog open the keys are the listeners'";
    EXPECT_EQ(log, Log{"Ok"});
}

}  // namespace
