/*
 * Turns the time since a timeline began into a pass and a position within it, which Evaluate of
 * the derived class applies. Advance plays: it waits out the delay, captures the start values once
 * and fires callbacks, checking IsOver between steps because a callback may end the tween. Seek
 * goes through the same Place silently, and does nothing before the values are captured.
 */
#include "platform/TweenNode.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"

namespace platform::detail {

void TweenNode::SetTarget(const Object* object) {
    target_ = object;
    targetToken_ = object ? object->Token() : std::weak_ptr<Object*>{};
}

// A tween without a target never counts as died, while an expired or emptied token means the
// object is gone.
bool TweenNode::TargetDied() const {
    if (!target_) return false;
    auto alive = targetToken_.lock();
    return !alive || !*alive;
}

Ticks TweenNode::Span() const { return loops < 0 ? kForever : delay + duration * loops; }

Ticks TweenNode::NextChange(Ticks t) const {
    if (IsOver()) return kForever;
    if (t < delay) return delay;
    if (frameInterval <= 0) return t;
    const Ticks local = t - delay;
    // The next multiple of the interval strictly after now: with interval 10, local 25 gives 30
    // and local 30 gives 40. The end caps it, so a timeline of 28 gives 28.
    Ticks next = (local / frameInterval + 1) * frameInterval;
    if (loops >= 0) next = std::min(next, std::max<Ticks>(local, duration * loops));
    return delay + next;
}

void TweenNode::Call(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace itself on the tween it belongs to.
    auto run = callback;
    try {
        run();
    } catch (const std::exception& e) {
        LogError(std::string("tween: a callback failed: ") + e.what());
    } catch (...) {
        LogError("tween: a callback failed");
    }
}

void TweenNode::Advance(Ticks t) {
    if (IsOver()) return;
    if (TargetDied()) {
        killed = true;
        return;
    }
    if (t < delay) return;
    if (!started_) {
        started_ = true;
        // Rewind clears started_ but not captured_, so a replay fires onStart again yet keeps its
        // first start values.
        if (!captured_) {
            captured_ = true;
            Capture();
        }
        Call(onStart);
        if (IsOver()) return;
    }
    Ticks local = t - delay;
    bool finished = loops >= 0 && (duration <= 0 || local >= duration * loops);
    // An overshooting frame is pulled back to the end: delay 10, duration 20, one loop and t 37
    // place at 20, not 27.
    Place(finished ? Span() - delay : local, true);
    if (IsOver()) return;
    Call(onUpdate);
    if (finished && !IsOver()) {
        completed = true;
        Call(onComplete);
    }
}

void TweenNode::Seek(Ticks t) {
    if (captured_ && !TargetDied()) Place(std::max<Ticks>(0, t - delay), false);
}

void TweenNode::Place(Ticks local, bool playing) {
    if (duration <= 0) {
        Evaluate(0, playing);
        return;
    }
    auto forward = [this](int64_t pass) { return loopType == LoopType::Restart || pass % 2 == 0; };
    int64_t lastPass = loops >= 0 ? loops - 1 : INT64_MAX;
    // Without the cap the exact end would count as the start of another pass: duration 20, two
    // loops and local 40 give pass 1 at position 20.
    int64_t pass = std::min(local / duration, lastPass);
    Ticks position = local - pass * duration;
    // Passes the frame jumped over still end properly, so a sequence fires every callback in order.
    while (playing && pass_ < pass) {
        Evaluate(forward(pass_) ? duration : 0, forward(pass_));
        if (IsOver()) return;
        ++pass_;
        BeginPass();
    }
    bool ahead = forward(pass);
    Evaluate(ahead ? position : duration - position, playing && ahead);
}

void TweenNode::Finish() {
    if (IsOver()) return;
    if (loops >= 0) {
        Advance(Span());
        return;
    }
    // An endless timeline has no Span to advance to, so only the current pass is ended; a backward
    // Yoyo pass ends at 0.
    bool ahead = loopType == LoopType::Restart || pass_ % 2 == 0;
    Evaluate(ahead ? duration : 0, ahead);
    killed = true;
}

void TweenNode::Rewind() {
    started_ = false;
    completed = false;
    pass_ = 0;
    BeginPass();
}

}  // namespace platform::detail
