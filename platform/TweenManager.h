#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "platform/TweenNode.h"

namespace platform {

class Object;

// Runs the tweens of a runtime once per frame, after the routines.
class TweenManager {
public:
    explicit TweenManager(const Clock& clock) : clock_(clock) {}

    void Update(const Clock& clock);
    // Something still moves or waits to.
    bool HasActive() const;
    // When the tweens next change anything: the current time while one changes on every frame, none when none is
    // left.
    std::optional<Ticks> NextChange() const;
    size_t activeCount() const;

    // Kills the tweens of the object (or the sequences holding one); with `complete` they first jump to
    // their ends. Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    // Brings the tweens of these objects to their ends, oldest first as frames would, with their callbacks
    // (which may start more tweens of them, ended in the same call). Returns how many ended.
    int Complete(const std::vector<const Object*>& targets);
    void KillAll();

    // For the tween handles.
    void Add(const std::shared_ptr<detail::TweenNode>& node);
    // Hands a not yet started tween over to a sequence; false when it cannot be taken.
    bool Adopt(const std::shared_ptr<detail::TweenNode>& node);

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
};

}  // namespace platform
