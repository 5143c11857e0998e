/*
 * Keeps a value in step with the pointer and with the fill and handle. Presses, drags and calls
 * from code all go through Set, which clamps, stores, lays out and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace platform {

void Slider::SetFillRect(GameObject* fill) {
    fill_ = fill;
    Layout();
}

void Slider::SetHandleRect(GameObject* handle) {
    handle_ = handle;
    Layout();
}

void Slider::OnPointerDown(const PointerEventData& event) { Follow(event); }
void Slider::OnDrag(const PointerEventData& event) { Follow(event); }

void Slider::Follow(const PointerEventData& event) {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas || !IsInteractable()) return;
    Vec2 local = gameObject().WorldToLocal().Apply(canvas->ScreenToWorld(event.position));
    Rect r = gameObject().LocalRect();
    // With a rectangle from x -100 and 200 wide, a local x of 50 gives 150 / 200 = 0.75. The test
    // avoids dividing by a zero width.
    if (r.w > 0) SetValue((local.x - r.x) / r.w);
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, 0.f, 1.f);
    if (value == value_) return;
    value_ = value;
    Layout();
    // Comes last, so listeners find the value and the layout already updated.
    if (notify) valueChanged_.Invoke(value_);
}

void Slider::Layout() {
    if (GameObject* fill = fill_.get()) {
        RectLayout r = fill->rect();
        r.anchorMin.x = 0;
        r.anchorMax.x = value_;
        fill->SetRect(r);
    }
    if (GameObject* handle = handle_.get()) {
        RectLayout r = handle->rect();
        r.anchorMin.x = r.anchorMax.x = value_;
        handle->SetRect(r);
    }
}

}  // namespace platform
