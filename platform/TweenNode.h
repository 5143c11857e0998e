#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Clock.h"
#include "platform/Ease.h"
#include "platform/Object.h"

namespace platform {

enum class LoopType { Restart, Yoyo };

namespace detail {

// The timeline shared by a tween and a sequence: a delay, then `loops` passes of `duration`. Everything is
// computed from the time since the timeline began, so a frame that jumps over a boundary lands exactly on
// it, and a tween ends on the frame its clock reaches the end.
class TweenNode {
public:
    static constexpr Ticks kForever = INT64_MAX;

    virtual ~TweenNode() = default;

    Ticks delay = 0;
    Ticks duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool relative = false;
    // 0: a step on every frame; otherwise the frames it needs come this far apart, its end included.
    Ticks frameInterval = 0;
    std::function<void()> onStart, onUpdate, onComplete;

    Ticks createdAt = 0;
    bool nested = false;  // driven by a sequence, not by the manager
    bool killed = false;
    bool completed = false;

    void SetTarget(const Object* object);
    // Killed or finished: nothing more will happen.
    bool IsOver() const { return killed || completed; }
    bool TargetDied() const;
    virtual bool Targets(const Object* object) const { return object && target_ == object; }
    bool hasStarted() const { return started_; }

    Ticks Span() const;
    // The first time after `t` (since it began, delay included) at which advancing it changes anything, `t` itself
    // when that is every frame, kForever when nothing will.
    virtual Ticks NextChange(Ticks t) const;
    // Moves the timeline to `t` (since it began, delay included), firing the callbacks it passes.
    void Advance(Ticks t);
    // Puts the values at time `t` without firing anything (a sequence playing a loop backwards).
    void Seek(Ticks t);
    // Jumps to the end; a tween that loops forever ends its current pass and is killed.
    void Finish();
    // Ready to play its timeline again, keeping the start values it captured.
    void Rewind();

protected:
    // Reads the start values from the target, once, when the delay has passed.
    virtual void Capture() {}
    // Puts the values at `position` within one pass; `playing` says whether callbacks may fire.
    virtual void Evaluate(Ticks position, bool playing) = 0;
    // A new pass of the loop begins (a sequence rewinds what it holds).
    virtual void BeginPass() {}
    static void Call(const std::function<void()>& callback);

private:
    void Place(Ticks local, bool playing);

    const Object* target_ = nullptr;
    std::weak_ptr<Object*> targetToken_;
    bool started_ = false;
    bool captured_ = false;
    int64_t pass_ = 0;
};

}  // namespace detail
}  // namespace platform
