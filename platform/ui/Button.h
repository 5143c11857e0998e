#pragma once

#include "platform/Listeners.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;

// Calls its click listeners when pressed and released on it without a drag, while interactable. Its graphic
// is tinted while the pointer is down on it.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Listeners<>& onClick() { return clicked_; }

    // The graphic tinted while pressed; without one, the Graphic on the button's object.
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    Color pressedTint() const { return pressedTint_; }
    void SetPressedTint(Color tint) { pressedTint_ = tint; }
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnDisable() override { Release(); }

private:
    Graphic* TargetGraphic() const;
    void Release();

    Listeners<> clicked_;
    Weak<Graphic> target_;
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1};
    Color untinted_;
    bool pressed_ = false;
};

}  // namespace platform
