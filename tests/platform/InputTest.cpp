/*
 * Drives the input system from the outside and checks who hears what. The tests put boxes with
 * handler components on a test canvas, inject pointer, key or focus input, and compare the strings
 * that handlers and listeners append to one log kept by the fixture. Because the objects share
 * that log, it proves the order of events across objects as well as their number. The last test
 * queues real SDL events instead and lets ProcessEvents turn them into the same calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PointerHandlers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "tests/support/CanvasTest.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// Writes "name:event" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    Recorder(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    // The event is copied so that a test can still examine it after the dispatch has returned.
    void OnBeginDrag(const PointerEventData& e) override { Write("begin drag"), last = e; }
    void OnDrag(const PointerEventData& e) override { Write("drag"), last = e; }
    void OnEndDrag(const PointerEventData&) override { Write("end drag"); }
    // Holds the data of the latest begin drag or drag; press, release, click and end drag leave it
    // alone.
    PointerEventData last;

private:
    void Write(const char* event) { log_->push_back(name_ + ":" + event); }
    std::string name_;
    Log* log_;
};

// Takes clicks and nothing else, so a press or release on it must look further up the hierarchy
// for a handler, and a drag finds none here.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    explicit ClickOnly(Log* log) : log_(log) {}
    void OnPointerClick(const PointerEventData&) override { log_->push_back("child:click"); }

private:
    Log* log_;
};

class InputTest : public testsupport::CanvasTest {
protected:
    // Handlers keep a raw pointer to this log, so tests empty it with clear() between phases and
    // go on using the same object.
    Log log;
};

// The log's order is the contract here: release comes before click, and a release that ends a drag
// sends end drag in place of the click.
TEST_F(InputTest, ATapIsPressReleaseClickAndADragPastTheThresholdIsNoClick) {
    GameObject* card = Box("card", nullptr, {100, 100}, {90, 130});
    auto* recorder = card->AddComponent<Recorder>("card", &log);

    input().InjectPointerDown({100, 100});
    input().InjectPointerMove({106, 100});  // under the 10 px threshold
    input().InjectPointerUp({106, 100});
    EXPECT_EQ(log, (Log{"card:down", "card:up", "card:click"}));

    log.clear();
    input().InjectPointerDown({100, 100});
    // This is about 5.7 px from the press, still under the threshold, so no drag event may appear
    // yet.
    input().InjectPointerMove({104, 104});
    EXPECT_EQ(log, Log{"card:down"});
    // The distance counts from the press and not from the previous move: this step is again only
    // 5.7 px long, but the point lies 11.3 px from (100, 100). Neither axis alone has passed 10
    // px.
    input().InjectPointerMove({108, 108});
    input().InjectPointerMove({300, 600});  // far outside the card: drags keep going to it
    // The delta is measured from the previous move: 300 - 108 = 192 and 600 - 108 = 492. The press
    // position stays where the touch began.
    EXPECT_EQ(recorder->last.delta, (Vec2{192, 492}));
    EXPECT_EQ(recorder->last.pressPosition, (Vec2{100, 100}));
    EXPECT_EQ(recorder->last.pointerPress, card);
    // Nothing lies under the pointer out there, yet the pressed object is still the card; the two
    // fields answer different questions.
    EXPECT_EQ(recorder->last.currentRaycast, nullptr);
    input().InjectPointerMove({100, 100});
    input().InjectPointerUp({100, 100});  // back over the card, but a drag is no click
    // Three moves follow the small one and each gives a drag, because the move that begins the
    // drag also reports itself as one.
    EXPECT_EQ(log, (Log{"card:down", "card:begin drag", "card:drag", "card:drag", "card:drag", "card:up",
                        "card:end drag"}));
}

TEST_F(InputTest, TheThresholdIsSettableAndADragNeedsADragHandler) {
    GameObject* box = Box("box", nullptr, {360, 640}, {400, 400});
    box->AddComponent<ClickOnly>(&log);
    // A move of 20 px is beyond the 10 px of the test before, but within this limit.
    input().SetDragThreshold(30);
    input().InjectPointerDown({360, 640});
    input().InjectPointerMove({380, 640});
    input().InjectPointerUp({380, 640});
    EXPECT_EQ(log, Log{"child:click"});

    log.clear();  // without a drag handler even a long move stays a click
    input().InjectPointerDown({360, 640});
    // These 140 px are well past the threshold, but the box reaches from x 160 to 560, so press
    // and release still hit the same object.
    input().InjectPointerMove({500, 640});
    input().InjectPointerUp({500, 640});
    EXPECT_EQ(log, Log{"child:click"});
}

TEST_F(InputTest, EachEventBubblesToTheNearestComponentThatHandlesIt) {
    GameObject* table = Box("table", nullptr, {360, 640}, {720, 1280});
    table->AddComponent<Recorder>("table", &log);
    // Stands between card and table without a handler, so the search for one has to pass through
    // it to reach the table.
    GameObject* pile = GameObject::CreateRect("pile", table, {200, 200});  // no graphic of its own
    GameObject* card = Box("card", pile, {360, 640}, {90, 130});
    card->AddComponent<ClickOnly>(&log);

    input().InjectPointerDown({360, 640});
    input().InjectPointerUp({360, 640});
    // Each event looks for its own handler. The card takes the click, which the table could also
    // handle but does not get; down and up find nothing on the card and go on to the table.
    EXPECT_EQ(log, (Log{"table:down", "table:up", "child:click"}));
}

TEST_F(InputTest, TheTopmostTargetWinsByCanvasOrderThenDrawingOrder) {
    GameObject* below = Box("below", nullptr, {360, 640}, {200, 200});
    GameObject* above = Box("above", nullptr, {360, 640}, {200, 200});
    // The list runs from the topmost object down, and of two overlapping siblings the later one is
    // drawn on top.
    EXPECT_EQ(input().RaycastAll({360, 640}), (std::vector<GameObject*>{above, below}));
    EXPECT_TRUE(input().RaycastAll({10, 10}).empty());

    // The first sibling is drawn first, so from here on the object named below covers the one
    // named above.
    above->SetAsFirstSibling();
    EXPECT_EQ(input().RaycastAll({360, 640}).front(), below);

    GameObject* popupRoot = GameObject::CreateRect("Popup", nullptr, {720, 1280});
    auto* popupCanvas = popupRoot->AddComponent<Canvas>();
    // Sorting order is compared before anything else: -1 puts the whole popup canvas behind the
    // default canvas, although it was created later.
    popupCanvas->SetSortingOrder(-1);
    GameObject* popup = Box("popup", popupRoot, {360, 640}, {100, 100});
    EXPECT_EQ(input().RaycastAll({360, 640}).front(), below);  // a later canvas, but sorted behind
    popupCanvas->SetSortingOrder(5);
    EXPECT_EQ(input().RaycastAll({360, 640}).front(), popup);

    // Two ways to drop out of raycasts: a single graphic switches itself off, and a canvas group
    // switches off everything under it. That removes below and popup, leaving one hit.
    below->GetComponent<Graphic>()->SetRaycastTarget(false);
    popupRoot->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(input().RaycastAll({360, 640}), std::vector<GameObject*>{above});
}

TEST_F(InputTest, APressedHandlerDestroyedOrFailingMidTouchLeavesInputWorking) {
    testsupport::LogCapture capture;
    GameObject* card = Box("card", nullptr, {100, 100}, {90, 130});
    card->AddComponent<Recorder>("card", &log);
    input().InjectPointerDown({100, 100});
    // The press is still held when its target disappears, so the move and release that follow must
    // not reach the destroyed card.
    GameObject::DestroyImmediate(card);
    input().InjectPointerMove({200, 200});
    input().InjectPointerUp({200, 200});
    EXPECT_EQ(log, Log{"card:down"});

    struct Throws : Component, IPointerDownHandler {
        // The exception has to be caught and logged by the input code; if it escaped, it would end
        // the test at the injected press.
        void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("bad press"); }
    };
    Box("broken", nullptr, {500, 500}, {50, 50})->AddComponent<Throws>();
    input().InjectPointerDown({500, 500});
    input().InjectPointerUp({500, 500});
    EXPECT_TRUE(capture.Contains("bad press"));
    // The failed press must not leave the pointer held down once the release has arrived.
    EXPECT_FALSE(input().IsPointerDown());
}

TEST_F(InputTest, KeysReachBackListenersAndShortcutsWithExactModifiers) {
    // Escape and Android's back key, which SDL names "AC Back", both arrive here.
    input().onBackKey().Add([this] { log.push_back("back"); });
    // Key names match whatever their case: this listener hears "z", and the one for "H" hears "h".
    input().AddKeyListener("Z", {.ctrl = true}, [this] { log.push_back("undo"); });
    int hint = input().AddKeyListener("H", {}, [this] { log.push_back("hint"); });

    input().InjectKey("Escape");
    input().InjectKey("AC Back");
    input().InjectKey("z", {.ctrl = true});
    input().InjectKey("Z");
    // Modifiers must match exactly, so Shift+H is not H, just as the plain Z above is not Ctrl+Z.
    input().InjectKey("H", {.shift = true});
    input().InjectKey("h");
    input().RemoveKeyListener(hint);
    input().InjectKey("H");
    EXPECT_EQ(log, (Log{"back", "back", "undo", "hint"}));
}

TEST_F(InputTest, LosingFocusSendsTheAppToTheBackgroundAndBack) {
    runtime().AddFocusListener([this](bool focus) { log.push_back(focus ? "focus" : "background"); });
    input().InjectFocus(false);
    EXPECT_TRUE(runtime().inBackground());
    // A repeated loss of focus is no new change, so the listeners hear "background" once.
    input().InjectFocus(false);
    input().InjectFocus(true);
    EXPECT_FALSE(runtime().inBackground());
    EXPECT_EQ(log, (Log{"background", "focus"}));
}

TEST_F(InputTest, SdlMouseTouchKeyAndWindowEventsTakeTheSamePaths) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Box("card", nullptr, {100, 100}, {90, 130})->AddComponent<Recorder>("card", &log);
    input().AddKeyListener("z", {.ctrl = true}, [this] { log.push_back("undo"); });
    // SDL_PushEvent returns 1 when the event was queued. It copies the event, so the address of
    // the local parameter is enough.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    auto button = [](Uint32 type, Uint32 which) {
        SDL_Event e{};
        e.button = {type, 0, 0, which, SDL_BUTTON_LEFT, 0, 1, 0, 100, 100};
        return e;
    };
    auto finger = [](Uint32 type) {
        SDL_Event e{};
        // SDL gives finger positions as fractions of the window, so pixel (100, 100) is divided by
        // the 720 x 1280 size.
        e.tfinger = {type, 0, 1, 7, 100.f / 720, 100.f / 1280, 0, 0, 1, 0};
        return e;
    };
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_z;
    // SDL reports left and right Ctrl separately; the left one alone must satisfy a listener that
    // asks for ctrl.
    key.key.keysym.mod = KMOD_LCTRL;
    SDL_Event focus{};
    focus.window.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    push(button(SDL_MOUSEBUTTONDOWN, 0));
    push(button(SDL_MOUSEBUTTONUP, 0));
    push(finger(SDL_FINGERDOWN));
    push(button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of the touch
    push(finger(SDL_FINGERUP));
    push(button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID));
    push(key);
    push(focus);
    push(quit);
    // Handles the whole queue in one call and in order. The quit event only sets a request that
    // the runtime can be asked about.
    input().ProcessEvents();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);

    // One click comes from the mouse and one from the finger. Had the mouse copies of the touch
    // counted too, the card would have logged further events.
    EXPECT_EQ(log, (Log{"card:down", "card:up", "card:click", "card:down", "card:up", "card:click", "undo"}));
    EXPECT_TRUE(runtime().inBackground());
    EXPECT_TRUE(runtime().quitRequested());
}

}  // namespace
