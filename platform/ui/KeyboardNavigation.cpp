/*
 * Turns keys into focus moves and clicks on the topmost open dialog. HandleKey maps a key to a
 * step, lists that dialog's controls afresh and then either clicks the focused one or picks
 * another, by direction or by reading order, for Focus to record and frame. Because the list is
 * rebuilt for each key, a dialog may change its contents while open; the remembered control is
 * held weakly and counts only while it is still in the list. A dialog takes part from Open until
 * Close or its destruction.
 */
#include "platform/ui/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PointerHandlers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/Selectable.h"

namespace platform {

namespace {

const Color kFrameColor = Color::Rgb8(64, 200, 255);
constexpr float kFrameThickness = 4, kFrameMargin = 4;

// The midpoint of two opposite corners, so it is the true centre wherever the pivot lies.
Vec2 CentreOf(const GameObject& object) {
    Vec2 corners[4];
    object.WorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

float HeightOf(const GameObject& object) {
    Vec2 corners[4];
    object.WorldCorners(corners);
    return std::abs(corners[1].y - corners[0].y);
}

// The upright box round all four corners: taking minimum and maximum keeps width and height from
// going negative when the object is turned or mirrored.
Rect BoundsOf(const GameObject& object) {
    Vec2 corners[4];
    object.WorldCorners(corners);
    Vec2 low = corners[0], high = corners[0];
    for (Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Touching edges count as held, so a full-width panel still lies within a full-screen backdrop.
bool Holds(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() && outer.yMax() >= inner.yMax();
}

// A dialog outside any canvas ranks as order 0.
int SortingOrderOf(const GameObject& dialog) {
    const Canvas* canvas = dialog.GetComponentInParent<Canvas>();
    return canvas ? canvas->sortingOrder() : 0;
}

enum class Step { Next, Previous, Up, Down, Left, Right, Press };

// Tab is tested before the modifiers because Shift is part of its meaning. Any other key with a
// modifier held is no step, so Ctrl+Left, say, is left to the key listeners.
std::optional<Step> StepOf(const std::string& key, const KeyModifiers& modifiers) {
    if (key == "tab" && !modifiers.ctrl && !modifiers.alt) return modifiers.shift ? Step::Previous : Step::Next;
    if (modifiers != KeyModifiers{}) return std::nullopt;
    if (key == "up") return Step::Up;
    if (key == "down") return Step::Down;
    if (key == "left") return Step::Left;
    if (key == "right") return Step::Right;
    if (key == "return" || key == "keypad enter" || key == "space") return Step::Press;
    return std::nullopt;
}

// The nearest control within 45 degrees of the arrow's direction (scene y points up), favouring those straight
// ahead.
Component* Nearest(const std::vector<Component*>& controls, const Component& from, Vec2 direction) {
    const Vec2 origin = CentreOf(from.gameObject());
    Component* best = nullptr;
    float bestScore = 0;
    for (Component* control : controls) {
        const Vec2 delta = CentreOf(control->gameObject()) - origin;
        // Distance along the arrow and distance across it; both hold only for a direction of
        // length 1.
        const float ahead = delta.x * direction.x + delta.y * direction.y;
        const float aside = std::abs(delta.x * direction.y - delta.y * direction.x);
        // Less than one unit ahead rules out the starting control itself (its delta is zero) as
        // well as what lies level with it or behind. Further aside than ahead is beyond 45
        // degrees.
        if (ahead < 1 || aside > ahead) continue;
        // Going right, a control at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 =
        // 120, so the one straight ahead wins though it is farther. On equal scores the earlier in
        // the list stays.
        const float score = ahead + 2 * aside;
        if (!best || score < bestScore) best = control, bestScore = score;
    }
    return best;
}

}  // namespace

// Closing first leaves a single entry per dialog and clears its focus; the rising number then
// ranks it above dialogs of the same sorting order opened before it.
void KeyboardNavigation::Open(GameObject& dialog) {
    Close(dialog);
    dialogs_.push_back({&dialog, ++openings_});
}

// Also sweeps out entries whose dialog has been destroyed. The focus is dropped only if it belongs
// to this dialog, so closing one underneath leaves the top one's focus alone.
void KeyboardNavigation::Close(GameObject& dialog) {
    std::erase_if(dialogs_, [&dialog](const Entry& entry) { return !entry.dialog || entry.dialog.get() == &dialog; });
    if (focusDialog_.get() == &dialog) {
        focusDialog_ = {};
        focused_ = {};
    }
}

// Pairs compare by sorting order first and by opening number on a tie: (5, 1) beats (0, 2). An
// inactive dialog is passed over but keeps its entry, so it counts again once active.
GameObject* KeyboardNavigation::Top() const {
    GameObject* top = nullptr;
    std::pair<int, long> topRank;
    for (const Entry& entry : dialogs_) {
        GameObject* dialog = entry.dialog.get();
        if (!dialog || !dialog->activeInHierarchy()) continue;
        const std::pair<int, long> rank{SortingOrderOf(*dialog), entry.opened};
        if (!top || rank > topRank) top = dialog, topRank = rank;
    }
    return top;
}

std::vector<Component*> KeyboardNavigation::Controls(const GameObject& dialog) {
    std::vector<Component*> all;
    dialog.GetComponentsInChildren<Component>(all);
    std::vector<Component*> controls;
    for (Component* control : all) {
        const GameObject& object = control->gameObject();
        // What a click works (a slider is dragged instead), and only what a click could reach.
        if (!dynamic_cast<IPointerClickHandler*>(control) || !control->isActiveAndEnabled()) continue;
        // A component that takes clicks without being a Selectable has no such flag and passes.
        if (const auto* selectable = dynamic_cast<const Selectable*>(control); selectable && !selectable->IsInteractable())
            continue;
        if (!object.activeInHierarchy() || object.RectSize().x <= 0 || object.RectSize().y <= 0) continue;
        controls.push_back(control);
    }
    // A control lying under another one whole is a backdrop that a click beside the box presses; Escape does that.
    std::vector<Rect> bounds;
    for (const Component* control : controls) bounds.push_back(BoundsOf(control->gameObject()));
    std::vector<Component*> kept;
    for (size_t i = 0; i < controls.size(); ++i) {
        bool backdrop = false;
        // One control held inside is enough to drop the outer one. The test runs over the
        // unreduced list, so the outcome does not depend on the order of the controls.
        for (size_t j = 0; j < controls.size() && !backdrop; ++j) backdrop = j != i && Holds(bounds[i], bounds[j]);
        if (!backdrop) kept.push_back(controls[i]);
    }
    controls = std::move(kept);
    // Scene y points up, so the greater y comes first. The row pass below needs this order, since
    // it only looks downwards from each row's first control.
    std::stable_sort(controls.begin(), controls.end(), [](const Component* a, const Component* b) {
        return CentreOf(a->gameObject()).y > CentreOf(b->gameObject()).y;
    });
    // Controls whose centres lie within half a height of the row's first share its row.
    for (size_t rowStart = 0; rowStart < controls.size();) {
        const GameObject& first = controls[rowStart]->gameObject();
        // With a first control 40 high centred at y 300, the row takes centres down to 280.
        // Measuring from the first and not from the neighbour keeps a staircase of controls from
        // running together into one row.
        const float rowY = CentreOf(first).y, tolerance = HeightOf(first) / 2;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < controls.size() && rowY - CentreOf(controls[rowEnd]->gameObject()).y <= tolerance) ++rowEnd;
        std::stable_sort(controls.begin() + long(rowStart), controls.begin() + long(rowEnd),
                         [](const Component* a, const Component* b) {
                             return CentreOf(a->gameObject()).x < CentreOf(b->gameObject()).x;
                         });
        rowStart = rowEnd;
    }
    return controls;
}

// A focus in a dialog that is now covered is ignored, not erased: it counts again if the upper one
// closes before a key has set a focus there.
Component* KeyboardNavigation::focused() const {
    GameObject* top = Top();
    Component* control = focused_.get();
    if (!top || !control || focusDialog_.get() != top) return nullptr;
    const std::vector<Component*> controls = Controls(*top);
    return std::find(controls.begin(), controls.end(), control) != controls.end() ? control : nullptr;
}

bool KeyboardNavigation::HandleKey(const std::string& key, const KeyModifiers& modifiers) {
    GameObject* top = Top();
    const std::optional<Step> step = StepOf(key, modifiers);
    if (!top || !step) return false;
    const std::vector<Component*> controls = Controls(*top);
    // A dialog with nothing to press still takes the key, so it does not reach the listeners.
    if (controls.empty()) return true;
    Component* current = focused();
    const bool backwards = step == Step::Previous || step == Step::Up || step == Step::Left;
    if (!current || !frameShown_) {
        // While the frame is hidden a key only shows where the focus stands; it presses nothing.
        Focus(*top, current ? current : backwards ? controls.back() : controls.front());
        return true;
    }
    if (step == Step::Press) {
        PointerEventData click;
        // The cast cannot give null, as focused() returns only what Controls let through by the
        // same cast. The click may close the dialog, so nothing of it is used afterwards.
        dynamic_cast<IPointerClickHandler*>(current)->OnPointerClick(click);
        return true;
    }
    std::optional<Vec2> arrow;
    if (step == Step::Up) arrow = Vec2{0, 1};
    if (step == Step::Down) arrow = Vec2{0, -1};
    if (step == Step::Left) arrow = Vec2{-1, 0};
    if (step == Step::Right) arrow = Vec2{1, 0};
    Component* target = arrow ? Nearest(controls, *current, *arrow) : nullptr;
    if (!target) {
        // Tab, and an arrow with nothing that way, go round in reading order.
        const long count = long(controls.size());
        const long at = std::find(controls.begin(), controls.end(), current) - controls.begin();
        // Adding count - 1 steps back without a negative remainder: of 3 controls, back from 0
        // gives (0 + 2) % 3 = 2, and forward from 2 gives 3 % 3 = 0.
        target = controls[size_t((at + (backwards ? count - 1 : 1)) % count)];
    }
    Focus(*top, target);
    return true;
}

// One frame serves all dialogs and moves to whichever has the focus. It is a child of the dialog
// and held weakly, so if it was destroyed along with one, a new one is made here.
void KeyboardNavigation::Focus(GameObject& dialog, Component* control) {
    focusDialog_ = &dialog;
    focused_ = control;
    FocusFrame* frame = frame_.get();
    if (!frame) {
        frame = FocusFrame::Create(&dialog, "KeyboardFocus", kFrameColor, kFrameThickness);
        frame_ = frame;
    } else if (frame->gameObject().parent() != &dialog) {
        frame->gameObject().SetParent(&dialog, false);
    }
    // Drawn over everything the dialog holds.
    frame->gameObject().SetAsLastSibling();
    frame->Follow(&control->gameObject(), kFrameMargin);
    frameShown_ = true;
}

// The focus itself stays, so the next key shows the frame at the same control before anything is
// pressed.
void KeyboardNavigation::HideFrame() {
    frameShown_ = false;
    if (FocusFrame* frame = frame_.get()) frame->Hide();
}

}  // namespace platform
