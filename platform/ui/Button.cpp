/*
 * Tracks one press at a time, tinting the target graphic on pointer down and restoring its saved
 * colour on release or disable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Graphic.h"

namespace platform {

Graphic* Button::TargetGraphic() const {
    if (Graphic* graphic = target_.get()) return graphic;
    return gameObject().GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
    // A second press must not save the tinted colour as the original: white would come back as
    // 0.78 grey.
    if (pressed_ || !IsInteractable()) return;
    pressed_ = true;
    if (Graphic* graphic = TargetGraphic()) {
        untinted_ = graphic->color();
        Color t = pressedTint_;
        graphic->SetColor({untinted_.r * t.r, untinted_.g * t.g, untinted_.b * t.b, untinted_.a * t.a});
    }
}

void Button::OnPointerUp(const PointerEventData&) { Release(); }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) clicked_.Invoke();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (Graphic* graphic = TargetGraphic()) graphic->SetColor(untinted_);
}

}  // namespace platform
