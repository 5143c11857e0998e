#pragma once

#include "platform/Listeners.h"
#include "platform/Object.h"
#include "platform/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A value from 0 to 1 along its rectangle's width, set by pressing or dragging on it (while interactable)
// or from code. The fill is anchored from the left edge to the value and the handle at the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float value() const { return value_; }
    // Clamped to 0..1; calls the value listeners when the value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    Listeners<float>& onValueChanged() { return valueChanged_; }

    void SetFillRect(GameObject* fill);
    void SetHandleRect(GameObject* handle);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    void Layout();
    void Follow(const PointerEventData& event);

    float value_ = 0;
    Weak<GameObject> fill_;
    Weak<GameObject> handle_;
    Listeners<float> valueChanged_;
};

}  // namespace platform
