#pragma once

#include <vector>

#include "platform/GameObject.h"

namespace platform {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false the one that is on stays on until another
// is turned on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* on, bool notify);
    std::vector<Toggle*> Members() const;

    std::vector<Weak<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace platform
