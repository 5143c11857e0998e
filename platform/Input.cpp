/*
 * Turns SDL events into pointer, key, text and focus calls. A press finds the topmost object under
 * it, looks up a handler for each kind of pointer event and keeps them in the pointer's record, so
 * later moves and the release go to what was pressed even after the pointer has left it. Handlers
 * are held weakly and checked again at each send. Keys go to the focused text handler if there is
 * one, otherwise to the back key, the navigation or the key listeners.
 */
#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <tuple>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PointerHandlers.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

// The nearest object wins, starting with the hit one, so a press on a label can reach the button
// above it. Inactive or disabled components are passed over and the search goes on upwards. A null
// start gives null.
template <class Handler>
Component* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return c.get();
    return nullptr;
}

// Handlers that were deactivated or destroyed since the press get nothing.
template <class Handler, class Call>
void Send(const Weak<Component>& target, Call call) {
    Component* c = target.get();
    if (!c || !c->isActiveAndEnabled()) return;
    // An exception ends here, so one failing handler stops neither the event loop nor the other
    // sends of the same release.
    try {
        // The cast is not checked: the target must come from FindHandler with the same handler
        // type.
        call(*dynamic_cast<Handler*>(c));
    } catch (const std::exception& e) {
        LogError(std::string("input: a pointer handler failed: ") + e.what());
    } catch (...) {
        LogError("input: a pointer handler failed");
    }
}

// A disabled canvas is passed over in favour of one further up.
const Canvas* NearestCanvas(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
    return nullptr;
}

// One blocking group anywhere up the chain is enough; a group nearer to the object cannot allow
// raycasts again.
bool RaycastsBlocked(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts())
            return true;
    return false;
}

// The SDL masks cover the left and right keys, so either side counts.
KeyModifiers ModifiersOf(uint16_t mod) {
    return {(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0};
}

}  // namespace

Input::Input(Runtime& runtime) : runtime_(runtime) {}

// Does nothing until SDL's event subsystem is running, then empties the queue.
void Input::ProcessEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

// SDL gives finger positions as fractions of the window, while mouse positions are already in
// window units. A touch at 0.5 in a window 800 wide becomes 400. The configured size stands in
// when the window cannot be found.
Vec2 Input::TouchToWindow(const SDL_Event& event) const {
    int w = runtime_.options().width, h = runtime_.options().height;
    if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
    return {event.tfinger.x * w, event.tfinger.y * h};
}

void Input::Handle(const SDL_Event& event) {
    auto mouse = [](const auto& e) { return Vec2{static_cast<float>(e.x), static_cast<float>(e.y)}; };
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: runtime_.Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND: InjectFocus(false); break;
        case SDL_APP_DIDENTERFOREGROUND: InjectFocus(true); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: InjectFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: InjectFocus(true); break;
                case SDL_WINDOWEVENT_CLOSE: runtime_.Quit(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: MarkSceneChanged(); break;
                default: break;
            }
            break;
        // Touches arrive as finger events; SDL's mouse copies of them are dropped.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                InjectPointerDown(mouse(event.button));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) InjectPointerMove(mouse(event.motion));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                InjectPointerUp(mouse(event.button));
            break;
        // The finger's id keeps simultaneous touches in separate records.
        case SDL_FINGERDOWN: InjectPointerDown(TouchToWindow(event), event.tfinger.fingerId); break;
        case SDL_FINGERMOTION: InjectPointerMove(TouchToWindow(event), event.tfinger.fingerId); break;
        case SDL_FINGERUP: InjectPointerUp(TouchToWindow(event), event.tfinger.fingerId); break;
        case SDL_KEYDOWN:
            // A held Backspace repeats while typing; shortcuts act once per press.
            if (!event.key.repeat || (Typing() && event.key.keysym.sym == SDLK_BACKSPACE))
                InjectKey(SDL_GetKeyName(event.key.keysym.sym), ModifiersOf(event.key.keysym.mod));
            break;
        case SDL_TEXTINPUT: InjectText(event.text.text); break;
        default: break;
    }
}

std::vector<GameObject*> Input::RaycastAll(Vec2 position) const {
    std::vector<GameObject*> objects = runtime_.scene().ActiveObjects();
    std::unordered_map<const GameObject*, size_t> drawn;
    // Each object's place in the list, so that a canvas can be ranked by its own place below.
    for (size_t i = 0; i < objects.size(); ++i) drawn[objects[i]] = i;
    // Drawn later is on top: canvases by sorting order, then by their own place, then objects in order.
    std::vector<std::tuple<int, size_t, size_t>> hits;
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i];
        auto* graphic = o->GetComponent<Graphic>();
        if (!graphic || !graphic->isActiveAndEnabled() || !graphic->raycastTarget() || !o->hasRect()) continue;
        const Canvas* canvas = NearestCanvas(o);
        if (!canvas || RaycastsBlocked(o)) continue;
        // The point is tested in the object's own space, so rotation and scale are taken into
        // account.
        Vec2 local = o->WorldToLocal().Apply(canvas->ScreenToWorld(position));
        if (o->LocalRect().Contains(local)) hits.emplace_back(canvas->sortingOrder(), drawn[&canvas->gameObject()], i);
    }
    // Descending order puts the topmost hit first: sorting order 1 beats 0 whatever the other
    // places, and within one canvas the object listed ninth comes before the fifth.
    std::sort(hits.begin(), hits.end(), std::greater<>());
    std::vector<GameObject*> out;
    for (auto& hit : hits) out.push_back(objects[std::get<2>(hit)]);
    return out;
}

GameObject* Input::Topmost(Vec2 position) const {
    auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front();
}

void Input::Refresh(Pointer& pointer, Vec2 position) {
    // The delta needs the previous position, so it is taken before that is overwritten: from x 10
    // to x 14 gives 4.
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    pointer.data.currentRaycast = Topmost(position);
    // Read from the weak reference each time, so handlers see null once the pressed object is
    // gone.
    pointer.data.pointerPress = pointer.pressed.get();
}

void Input::InjectPointerDown(Vec2 position, int64_t pointerId) {
    // A second press with the same id first ends the old one at its last known position, so its
    // handlers still get their release.
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) InjectPointerUp(it->second.data.position, pointerId);
    keyboardInUse_ = false;
    navigation_.HideFrame();
    Pointer& p = pointers_[pointerId];
    p.data.pointerId = pointerId;
    // Setting the position here makes the delta in Refresh zero for the press.
    p.data.position = p.data.pressPosition = position;
    p.data.eligibleForClick = true;
    GameObject* hit = Topmost(position);
    if (Component* focus = textFocus_.get()) {
        GameObject* box = &focus->gameObject();
        // A press on the text box or anything inside it keeps the focus; a press elsewhere or on
        // nothing drops it.
        if (!hit || (hit != box && !hit->IsChildOf(box))) SetTextFocus(nullptr);
    }
    p.pressed = hit;
    // Each kind is looked up separately, so a button can take the click while a parent around it
    // takes the drag.
    p.down = FindHandler<IPointerDownHandler>(hit);
    p.up = FindHandler<IPointerUpHandler>(hit);
    p.click = FindHandler<IPointerClickHandler>(hit);
    p.beginDrag = FindHandler<IBeginDragHandler>(hit);
    p.drag = FindHandler<IDragHandler>(hit);
    p.endDrag = FindHandler<IEndDragHandler>(hit);
    Refresh(p, position);
    // Sent last, when the record is complete.
    Send<IPointerDownHandler>(p.down, [&](auto& h) { h.OnPointerDown(p.data); });
}

void Input::InjectPointerMove(Vec2 position, int64_t pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;  // hovering: nothing to tell
    Pointer& p = it->second;
    Refresh(p, position);
    // When nothing handles drags, the press stays eligible for a click however far the pointer
    // moves.
    if (!p.data.dragging && (p.drag || p.beginDrag)) {
        Vec2 away = position - p.data.pressPosition;
        float threshold = static_cast<float>(dragThreshold_);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag.
        if (away.x * away.x + away.y * away.y >= threshold * threshold) {
            p.data.dragging = true;
            p.data.eligibleForClick = false;
            Send<IBeginDragHandler>(p.beginDrag, [&](auto& h) { h.OnBeginDrag(p.data); });
        }
    }
    // The move that starts a drag also sends its first OnDrag, right after OnBeginDrag.
    if (p.data.dragging) Send<IDragHandler>(p.drag, [&](auto& h) { h.OnDrag(p.data); });
}

void Input::InjectPointerUp(Vec2 position, int64_t pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // The record is taken out before any handler runs, so a handler that causes a new press with
    // this id starts a fresh one.
    Pointer p = std::move(it->second);
    pointers_.erase(it);
    Refresh(p, position);
    Send<IPointerUpHandler>(p.up, [&](auto& h) { h.OnPointerUp(p.data); });
    // A click needs the release to lead to the same handler as the press, not the same object:
    // pressing a button's label and releasing on its icon counts. The test of p.click keeps two
    // nulls from matching.
    if (p.data.eligibleForClick && p.click && FindHandler<IPointerClickHandler>(p.data.currentRaycast) == p.click.get())
        Send<IPointerClickHandler>(p.click, [&](auto& h) { h.OnPointerClick(p.data); });
    // A started drag has cleared eligibleForClick, so a release normally ends in either a click or
    // an end of drag.
    if (p.data.dragging) Send<IEndDragHandler>(p.endDrag, [&](auto& h) { h.OnEndDrag(p.data); });
}

void Input::InjectKey(std::string_view key, KeyModifiers modifiers) {
    std::string name = ToLower(key);
    // While a text handler has the focus every key stops here, so shortcuts do not fire during
    // typing. Characters come separately through InjectText.
    if (ITextInputHandler* typing = Typing()) {
        if (name == "backspace") typing->OnDeleteBackward();
        if (name == "return" || name == "keypad enter" || name == "escape" || name == "ac back") SetTextFocus(nullptr);
        return;
    }
    keyboardInUse_ = true;
    // What a key changes shows on the frame that follows, even while the loop sleeps.
    runtime_.RequestNextFrame();
    // Escape and the phone's back key go to backKey_ alone, and neither navigation nor key
    // listeners see them.
    if (name == "escape" || name == "ac back") {
        backKey_.Invoke();
        return;
    }
    // Navigation comes first, and a key it takes does not reach the listeners.
    if (navigation_.HandleKey(name, modifiers)) return;
    keys_.Invoke(name, modifiers);
}

// The key is lowercased once here to match the names InjectKey passes. Modifiers must match
// exactly: a listener for Ctrl+S stays silent on Ctrl+Shift+S.
int Input::AddKeyListener(std::string key, KeyModifiers modifiers, std::function<void()> callback) {
    return keys_.Add([key = ToLower(key), modifiers, callback = std::move(callback)](const std::string& pressed,
                                                                                      KeyModifiers held) {
        if (pressed == key && held == modifiers) callback();
    });
}

void Input::InjectText(std::string_view text) {
    if (ITextInputHandler* typing = Typing()) typing->OnTextInput(text);
}

// The new focus is stored before the old handler is told, so a handler that clears the focus again
// finds the work done and returns at once. An old target that no longer exists is told nothing.
void Input::SetTextFocus(Component* target) {
    Component* old = textFocus_.get();
    if (old == target) return;
    textFocus_ = target;
    // The phone's on-screen keyboard comes and goes with the focus.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (target) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    if (auto* handler = dynamic_cast<ITextInputHandler*>(old)) handler->OnTextFocusLost();
}

// Asking can change the focus: a component that has become inactive loses it here, before the key
// or text is handled. A focused component that takes no text gives null.
ITextInputHandler* Input::Typing() {
    Component* focus = textFocus_.get();
    if (focus && !focus->isActiveAndEnabled()) {
        SetTextFocus(nullptr);
        return nullptr;
    }
    return dynamic_cast<ITextInputHandler*>(focus);
}

void Input::InjectFocus(bool hasFocus) {
    if (hasFocus)
        runtime_.EnterForeground();
    else
        runtime_.EnterBackground();
}

}  // namespace platform
