/*
 * Answers whether a control may act, from its own state and the groups above it.
 */
#include "platform/ui/Selectable.h"

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"

namespace platform {

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    MarkChanged();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Starts at the control's own object, so a group there counts too; a disabled group forbids
    // nothing.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable())
            return false;
    return true;
}

}  // namespace platform
