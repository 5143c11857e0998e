#pragma once

#include "platform/GameObject.h"

namespace platform {

// Base of the controls a player presses (button, toggle, slider): they act only while interactable.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The own flag, active and enabled, and no CanvasGroup above it that forbids interaction.
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

}  // namespace platform
