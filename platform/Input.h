#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Listeners.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerEventData.h"
#include "platform/ui/KeyboardNavigation.h"

union SDL_Event;

namespace platform {

class Runtime;
class GameObject;
class Component;

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

// What takes the keyboard's typing while it has the text focus (Input::SetTextFocus).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnDeleteBackward() = 0;
    virtual void OnTextFocusLost() = 0;
};

// Pointer, keyboard and window events turned into scene events. SDL's mouse and touch events become pointer
// events on the topmost raycast target (see PointerHandlers.h); Escape and the Android back key call the
// back-key listeners; losing focus or being minimised sends the app to the background; closing the window
// quits. The Inject calls feed the same paths (the headless driver, tests) and dispatch at once.
class Input {
public:
    static constexpr int64_t kMousePointer = -1;

    explicit Input(Runtime& runtime);

    // Drains SDL's event queue (once per frame, before the updates).
    void ProcessEvents();

    // How far (window pixels) a pressed pointer must move before a drag begins.
    int dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Window pixels, origin top left, y down.
    void InjectPointerDown(Vec2 position, int64_t pointerId = kMousePointer);
    void InjectPointerMove(Vec2 position, int64_t pointerId = kMousePointer);
    void InjectPointerUp(Vec2 position, int64_t pointerId = kMousePointer);
    // Key names as SDL spells them ("Escape", "Z", "F11", "AC Back"), compared without case.
    void InjectKey(std::string_view key, KeyModifiers modifiers = {});
    void InjectFocus(bool hasFocus);
    // Typed text (UTF-8), for the component with the text focus.
    void InjectText(std::string_view text);

    // Typing goes to `target` (a component that is an ITextInputHandler), and no key listener or back key
    // hears the keyboard, until Return, Escape, the back key or a press elsewhere ends it; null ends it now.
    void SetTextFocus(Component* target);
    Component* textFocus() const { return textFocus_.get(); }

    bool IsPointerDown(int64_t pointerId = kMousePointer) const { return pointers_.count(pointerId) > 0; }
    // The raycast targets under a window point, topmost first: active, enabled graphics with raycastTarget
    // under an enabled canvas, not below a CanvasGroup that stops blocking raycasts; ordered by the canvas's
    // sorting order, then drawing order.
    std::vector<GameObject*> RaycastAll(Vec2 position) const;

    // The open dialogs' keyboard focus: while one is open it takes Tab, the arrows, Enter and Space.
    KeyboardNavigation& navigation() { return navigation_; }
    // Whether the player's latest input was a key rather than a pointer press: keyboard focus shows only then.
    bool keyboardInUse() const { return keyboardInUse_; }

    Listeners<>& onBackKey() { return backKey_; }
    // Calls `callback` when `key` is pressed with exactly these modifiers. Returns an id for RemoveKeyListener.
    int AddKeyListener(std::string key, KeyModifiers modifiers, std::function<void()> callback);
    void RemoveKeyListener(int id) { keys_.Remove(id); }

private:
    struct Pointer {
        PointerEventData data;
        Weak<GameObject> pressed;
        Weak<Component> down, up, click, beginDrag, drag, endDrag;
    };

    void Handle(const SDL_Event& event);
    Vec2 TouchToWindow(const SDL_Event& event) const;
    GameObject* Topmost(Vec2 position) const;
    void Refresh(Pointer& pointer, Vec2 position);

    Runtime& runtime_;
    int dragThreshold_ = 10;
    std::map<int64_t, Pointer> pointers_;
    // The text focus's handler while its component is active; the focus ends when it is not.
    ITextInputHandler* Typing();

    Listeners<> backKey_;
    Listeners<const std::string&, KeyModifiers> keys_;
    Weak<Component> textFocus_;
    KeyboardNavigation navigation_;
    bool keyboardInUse_ = false;
};

}  // namespace platform
