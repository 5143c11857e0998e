/*
 * Translates between a toggle group and a single index. The toggles are collected anew on every
 * call, so an index always refers to the children as they stand at that moment.
 */
#include "screens/ToggleGroupExtension.h"

#include <stdexcept>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace TorvelGame {

ToggleGroupExtension::ToggleGroupExtension(platform::ToggleGroup* group) : group(group) {
    if (!group) throw std::invalid_argument("ToggleGroup is null!");
}

void ToggleGroupExtension::Awake() {
    // Only toggles already in the group at this point report changes. The callback itself is
    // looked up at each change, so it may be assigned later.
    for (platform::Toggle* toggle : Toggles())
        toggle->onValueChanged().Add([this](bool on) {
            if (on && onValueChanged) onValueChanged(GetFirstActiveToggleIndex());
        });
}

std::vector<platform::Toggle*> ToggleGroupExtension::Toggles() const {
    std::vector<platform::Toggle*> toggles;
    for (const auto& child : group->gameObject().children())
        if (auto* toggle = child->GetComponent<platform::Toggle>(); toggle && toggle->group() == group)
            toggles.push_back(toggle);
    return toggles;
}

int ToggleGroupExtension::GetFirstActiveToggleIndex() const {
    const std::vector<platform::Toggle*> toggles = Toggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->isOn()) return static_cast<int>(i);
    // No toggle is on, or the group has none.
    return -1;
}

void ToggleGroupExtension::SetToggleOn(int index) {
    const std::vector<platform::Toggle*> toggles = Toggles();
    if (index < 0 || index >= static_cast<int>(toggles.size())) return;
    // The chosen toggle goes on before the others go off, so this sequence never asks for a moment
    // with none on.
    toggles[index]->SetIsOn(true);
    for (size_t i = 0; i < toggles.size(); ++i)
        if (static_cast<int>(i) != index) toggles[i]->SetIsOn(false);
}

}  // namespace TorvelGame
