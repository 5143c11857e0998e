#pragma once

#include <functional>
#include <vector>

#include "platform/GameObject.h"

namespace platform {
class Toggle;
class ToggleGroup;
}  // namespace platform

namespace TorvelGame {

// Reads a group of mutually exclusive toggles as one index: its toggles are the children of the group's object
// that belong to the group, in their order.
class ToggleGroupExtension : public platform::Component {
public:
    // Throws std::invalid_argument("ToggleGroup is null!") without a group.
    explicit ToggleGroupExtension(platform::ToggleGroup* group);

    // Told the index of the first toggle that is on whenever a toggle of the group turns on.
    std::function<void(int index)> onValueChanged;

    int GetFirstActiveToggleIndex() const;
    // Turns the toggle of that index on and every other one off; an index beyond the group changes nothing.
    void SetToggleOn(int index);

protected:
    void Awake() override;

private:
    std::vector<platform::Toggle*> Toggles() const;

    platform::ToggleGroup* group;
};

}  // namespace TorvelGame
