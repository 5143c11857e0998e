/*
 * Holds the members of a toggle group weakly and switches the others off when one goes on. Toggle
 * calls in here when it joins, leaves or turns on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (auto& weak : toggles_)
        if (Toggle* t = weak.get()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Members())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // SwitchOff passes over allowSwitchOff. Members returns a copy, so a listener that registers
    // or unregisters a toggle does not disturb the loop.
    for (Toggle* t : Members()) t->SwitchOff(notify);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [toggle](auto& w) { return w.get() == toggle; }))
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Clears out members that have been destroyed as well.
    std::erase_if(toggles_, [toggle](auto& w) { return !w.get() || w.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : Members())
        if (t != on) t->SwitchOff(notify);
}

}  // namespace platform
