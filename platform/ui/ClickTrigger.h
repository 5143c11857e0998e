#pragma once

#include "platform/GameObject.h"
#include "platform/Listeners.h"
#include "platform/PointerHandlers.h"

namespace platform {

// Calls its listeners when its object is clicked. It handles clicks only, so presses, releases and drags
// still bubble past it to the components above (a table behind its cards keeps seeing every touch).
class ClickTrigger : public Component, public IPointerClickHandler {
public:
    Listeners<>& onClick() { return clicked_; }

    void OnPointerClick(const PointerEventData&) override { clicked_.Invoke(); }

private:
    Listeners<> clicked_;
};

}  // namespace platform
