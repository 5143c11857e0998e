/*
 * Drives the UI controls with injected pointer, text and key input and checks what they store,
 * show and report. Callbacks append short words to the fixture's log, so one comparison covers
 * which events came, how often and in what order. Boxes are placed in the same coordinates as the
 * taps, so a hit area follows from centre and size. The end of the input field test goes through
 * SDL's event queue instead of the injection calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/support/CanvasTest.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

class ControlsTest : public testsupport::CanvasTest {
protected:
    // GoogleTest builds a new fixture for each test, so the log starts empty every time.
    Log log;
};

// The box is 120 by 80 around (100, 1200), so it spans x 40 to 160 and y 1160 to 1240. A release
// at (110, 1190) is still inside and clicks; one at (400, 900) is outside and must only undo the
// pressed state.
TEST_F(ControlsTest, AButtonClicksOnATapButNotWhenThePressIsDraggedAway) {
    GameObject* object = Box("undo", nullptr, {100, 1200}, {120, 80});
    auto* button = object->AddComponent<Button>();
    button->onClick().Add([this] { log.push_back("click"); });
    auto* graphic = object->GetComponent<Graphic>();
    // A green of 0.5 shows that the tint multiplies the graphic's own colour: 0.39 is 0.78 of 0.5.
    graphic->SetColor({1, 0.5f, 1, 1});

    input().InjectPointerDown({100, 1200});
    EXPECT_TRUE(button->isPressed());
    EXPECT_NEAR(graphic->color().g, 0.39f, 1e-6);  // tinted while held
    input().InjectPointerUp({110, 1190});
    EXPECT_EQ(log, Log{"click"});
    EXPECT_EQ(graphic->color(), (Color{1, 0.5f, 1, 1}));

    input().InjectPointerDown({100, 1200});
    input().InjectPointerMove({400, 900});
    input().InjectPointerUp({400, 900});
    EXPECT_EQ(log, Log{"click"});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(graphic->color(), (Color{1, 0.5f, 1, 1}));
}

TEST_F(ControlsTest, AButtonThatIsNotInteractableIgnoresTaps) {
    GameObject* object = Box("start", nullptr, {360, 640}, {120, 80});
    auto* button = object->AddComponent<Button>();
    button->onClick().Add([this] { log.push_back("click"); });

    button->SetInteractable(false);
    Tap({360, 640});
    button->SetInteractable(true);
    // The button itself is interactable again here, so the group on the canvas alone blocks the
    // second tap.
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);  // a whole screen made inert
    Tap({360, 640});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(object->GetComponent<Graphic>()->color(), Color::White());

    group->SetInteractable(true);
    Tap({360, 640});
    EXPECT_EQ(log, Log{"click"});
}

TEST_F(ControlsTest, AToggleGroupKeepsOneOnAndTellsTheOneTurnedOffFirst) {
    auto* groupHost = GameObject::Create("orientation", &canvas->gameObject())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        GameObject* object = Box("toggle" + std::to_string(i), nullptr, {200.f + 300 * i, 640}, {100, 100});
        auto* toggle = object->AddComponent<Toggle>();
        toggle->SetGraphic(Box("check", object, {200.f + 300 * i, 640}, {40, 40})->GetComponent<Graphic>());
        toggle->SetGroup(groupHost);
        // The index is captured by value because the callbacks run after the loop variable is
        // gone.
        toggle->onValueChanged().Add([this, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(toggle);
    }
    // Turns toggle 0 on without a log entry, so the log below holds only what the taps cause.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    Graphic* check0 = toggles[0]->gameObject().Find("check")->GetComponent<Graphic>();
    EXPECT_TRUE(check0->enabled());

    Tap({500, 640});  // the check mark on top bubbles the click to its toggle
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(log, (Log{"0 off", "1 on"}));
    EXPECT_FALSE(check0->enabled());
    EXPECT_EQ(groupHost->ActiveToggle(), toggles[1]);

    Tap({500, 640});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    groupHost->SetAllowSwitchOff(true);
    Tap({500, 640});
    EXPECT_FALSE(groupHost->AnyTogglesOn());
    EXPECT_EQ(log, (Log{"0 off", "1 on", "1 off"}));
}

TEST_F(ControlsTest, ASliderFollowsThePointerAlongItsWidthWithinZeroToOne) {
    GameObject* object = Box("volume", nullptr, {360, 640}, {400, 40});
    auto* slider = object->AddComponent<Slider>();
    GameObject* fill = GameObject::CreateRect("Fill", object, {0, 0});
    slider->SetFillRect(fill);
    slider->onValueChanged().Add([this](float v) { log.push_back(std::to_string(v).substr(0, 4)); });

    input().InjectPointerDown({260, 640});  // a quarter of the way from the left edge at 160
    // The bar runs from x 160 to 560, so 460 gives (460 - 160) / 400 = 0.75 even though y 700 is
    // outside its height. 900 would give 1.85 and is clamped to 1, and the release at the same
    // point adds no entry.
    input().InjectPointerMove({460, 700});
    input().InjectPointerMove({900, 700});
    input().InjectPointerUp({900, 700});
    EXPECT_EQ(log, (Log{"0.25", "0.75", "1.00"}));
    EXPECT_EQ(fill->rect().anchorMax.x, 1);

    slider->SetValueWithoutNotify(0.5f);
    slider->SetInteractable(false);
    // A slider that took input would go to (170 - 160) / 400 = 0.025 here.
    Tap({170, 640});
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ControlsTest, AnInputFieldTakesTheTypingUntilItEndsAndNoShortcutHearsItMeanwhile) {
    GameObject* box = Box("hash", nullptr, {360, 640}, {400, 80});
    auto* shown = GameObject::CreateRect("Text", box, {380, 60})->AddComponent<Text>();
    auto* field = box->AddComponent<InputField>();
    field->SetTextComponent(shown);
    field->SetPlaceholder("type here");
    field->SetCharacterLimit(5);
    field->onEndEdit().Add([this](const std::string& text) { log.push_back("end:" + text); });
    input().AddKeyListener("h", {}, [this] { log.push_back("hint"); });
    input().onBackKey().Add([this] { log.push_back("back"); });
    Box("elsewhere", nullptr, {360, 200}, {100, 100});

    input().InjectText("x");
    EXPECT_EQ(shown->text(), "type here") << "nothing is typed into a box that was not clicked";
    Tap({360, 640});
    EXPECT_EQ(shown->text(), "|");
    input().InjectText("h\xC3\xA9llo!\n");  // "héllo!": five characters kept, the line break left out
    input().InjectKey("h");
    // Escape ends the edit and goes no further, so the log has no "back" for it.
    input().InjectKey("Escape");
    // Five characters but six bytes, since the accented letter takes two in UTF-8: the limit
    // counts characters.
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(shown->text(), "h\xC3\xA9llo");

    Tap({360, 640});
    for (int i = 0; i < 3; ++i) input().InjectKey("Backspace");
    EXPECT_EQ(shown->text(), "h\xC3\xA9|") << "a whole character at a time";
    input().InjectKey("Backspace");
    input().InjectKey("Return");
    Tap({360, 640});
    // A tap elsewhere ends the edit as Return and Escape do, which gives the second "end:h".
    Tap({360, 200});
    input().InjectKey("h");
    input().InjectKey("Escape");
    EXPECT_EQ(log, (Log{"end:h\xC3\xA9llo", "end:h", "end:h", "hint", "back"}));

    // The event queue has to be up before events are pushed and stay up until ProcessEvents has
    // read them.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Tap({360, 640});
    SDL_Event typed{};
    typed.text.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "ab");
    SDL_Event held{};
    held.key.type = SDL_KEYDOWN;
    held.key.repeat = 1;
    held.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&typed);
    SDL_PushEvent(&held);
    // The field still holds "h", so the typed "ab" makes "hab" and the repeated Backspace takes
    // off the b.
    input().ProcessEvents();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(field->text(), "ha") << "a held Backspace repeats";
}

}  // namespace
