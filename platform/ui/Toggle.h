#pragma once

#include "platform/Listeners.h"
#include "platform/Object.h"
#include "platform/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off switch flipped by a click. Its graphic (a check mark) is enabled exactly while it is on. In a
// group, turning one on turns the others off, and the one that is on cannot be turned off unless the group
// allows it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Calls the value listeners when the value changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Listeners<bool>& onValueChanged() { return valueChanged_; }

    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    // Off whatever the group's rule (the group turning the others off).
    void SwitchOff(bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Weak<Graphic> graphic_;
    Weak<ToggleGroup> group_;
    Listeners<bool> valueChanged_;
};

}  // namespace platform
