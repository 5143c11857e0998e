/*
 * Flips a switch and keeps its graphic and its group in step with it.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (!group) return;
    group->Register(this);
    // A toggle that joins while on wins: the members already there are switched off, and their
    // listeners told.
    if (isOn_) group->NotifyToggleOn(this, true);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.get();
    if (!on && isOn_ && group && !group->allowSwitchOff()) return;
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // isOn_ is set before this, so the others' listeners already see this toggle on. Its own
    // listeners run last, once the others are off.
    if (on && group) group->NotifyToggleOn(this, notify);
    if (notify) valueChanged_.Invoke(on);
}

void Toggle::SwitchOff(bool notify) {
    if (!isOn_) return;
    isOn_ = false;
    ShowGraphic();
    if (notify) valueChanged_.Invoke(false);
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = graphic_.get()) graphic->SetEnabled(isOn_);
}

}  // namespace platform
