/*
 * Plays several tweens as one by giving each a start tick on a shared timeline. The building calls
 * choose that tick, mostly from the node's cursor or lastAppend; Sequence::Place then adopts the
 * child from the tween manager, and SequenceNode keeps it in start order. While playing, Evaluate
 * turns the sequence's position into each child's local time, and NextChange says when a frame is
 * next needed. All building must happen before the sequence starts, as Place refuses children
 * afterwards.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TweenManager.h"

namespace platform {
namespace {

// Zero-length step of a sequence that only calls back.
class CallbackNode : public detail::TweenNode {
protected:
    void Evaluate(Ticks, bool) override {}
};

class SequenceNode : public detail::TweenNode {
public:
    struct Entry {
        Ticks at;
        std::shared_ptr<TweenNode> node;
    };

    void Place(Ticks at, std::shared_ptr<TweenNode> node) {
        // An endless child would have no finite span to add to the duration.
        if (node->loops < 0) {
            LogWarning("tween: a tween looping forever plays once inside a sequence");
            node->loops = 1;
        }
        // Append and Join read this flag to learn whether the child was taken.
        node->nested = true;
        duration = std::max(duration, at + node->Span());
        // Ordered by start time so that one long frame still fires the steps in order.
        auto after = std::upper_bound(entries_.begin(), entries_.end(), at,
                                      [](Ticks t, const Entry& e) { return t < e.at; });
        // upper_bound puts the new entry behind those with the same start, so steps sharing a tick
        // keep the order they were added in.
        entries_.insert(after, Entry{at, std::move(node)});
    }

    bool Targets(const Object* object) const override {
        return std::any_of(entries_.begin(), entries_.end(), [object](auto& e) { return e.node->Targets(object); });
    }
    // A sequence played once waits through its intervals without frames; a looping one steps every frame.
    Ticks NextChange(Ticks t) const override {
        if (IsOver()) return kForever;
        if (t < delay) return delay;
        if (loops != 1) return t;
        const Ticks local = t - delay;
        Ticks next = std::max(local, duration);  // where it completes
        // Each child answers in its own time, so its start is added back. With delay 10, duration
        // 100 and a child at 60 that next changes at its tick 0, t = 30 gives local 20, next 60
        // and the result 70.
        for (const Entry& entry : entries_)
            if (!entry.node->IsOver()) next = std::min(next, entry.at + entry.node->NextChange(local - entry.at));
        // Never earlier than the present tick, even if a child names a moment already past.
        return delay + std::max(next, local);
    }

    Ticks cursor = 0;      // where the next Append goes
    Ticks lastAppend = 0;  // where a Join goes

protected:
    void Evaluate(Ticks position, bool playing) override {
        for (auto& entry : entries_) {
            // Checked before each child, since a callback run by an earlier one may have ended the
            // sequence.
            if (IsOver()) return;
            if (playing) {
                // Playing skips children whose start is still ahead; seeking below reaches them
                // all, with a negative time for those not yet due.
                if (position >= entry.at) entry.node->Advance(position - entry.at);
            } else {
                entry.node->Seek(position - entry.at);
            }
        }
    }
    void BeginPass() override {
        for (auto& entry : entries_) entry.node->Rewind();
    }

private:
    std::vector<Entry> entries_;
};

Tween CallbackStep(std::function<void()> callback) {
    auto step = std::make_shared<CallbackNode>();
    step->onComplete = std::move(callback);
    // Registered like any other tween because Sequence::Place takes only what the manager lets it
    // adopt.
    Runtime::Current().tweens().Add(step);
    return Tween(step);
}

}  // namespace

Sequence Sequence::Create() {
    auto node = std::make_shared<SequenceNode>();
    Runtime::Current().tweens().Add(node);
    return Sequence(node);
}

void Sequence::Place(Ticks at, Tween tween) {
    auto self = std::static_pointer_cast<SequenceNode>(Lock());
    auto child = tween.Lock();
    if (!self || !child) return;
    // The sequence is tested first, so a tween refused because of a late call is not adopted and
    // stays with the manager.
    if (self->hasStarted() || !Runtime::Current().tweens().Adopt(child)) {
        LogWarning("tween: a sequence takes only tweens that have not started, before it starts");
        return;
    }
    self->Place(at, std::move(child));
}

Sequence& Sequence::Append(Tween tween) {
    if (auto self = std::static_pointer_cast<SequenceNode>(Lock())) {
        Ticks at = self->cursor;
        // Locked before the handle is moved away, to read the outcome and span afterwards.
        auto child = tween.Lock();
        Place(at, std::move(tween));
        if (child && child->nested) {
            self->lastAppend = at;
            // Appending spans of 30 and then 20 moves the cursor to 30 and 50, with lastAppend at
            // 30.
            self->cursor = at + child->Span();
        }
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (auto self = std::static_pointer_cast<SequenceNode>(Lock())) {
        Ticks at = self->lastAppend;
        auto child = tween.Lock();
        Place(at, std::move(tween));
        // The cursor only grows: with it at 50 and lastAppend at 30, joining a span of 40 moves it
        // to 70, while a span of 10 leaves it.
        if (child && child->nested) self->cursor = std::max(self->cursor, at + child->Span());
    }
    return *this;
}

Sequence& Sequence::Insert(double at, Tween tween) {
    // Moves neither cursor nor lastAppend, so later Append and Join calls are placed as if this
    // tween were not there.
    Place(SecondsToTicks(at), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (auto self = std::static_pointer_cast<SequenceNode>(Lock())) {
        self->cursor += SecondsToTicks(seconds);
        // Makes a pause at the very end count. lastAppend stays, so a Join after the pause still
        // starts with the last appended tween.
        self->duration = std::max(self->duration, self->cursor);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The cursor does not move, so callbacks appended in a row share one tick.
    if (auto self = std::static_pointer_cast<SequenceNode>(Lock())) Place(self->cursor, CallbackStep(std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    Place(SecondsToTicks(at), CallbackStep(std::move(callback)));
    return *this;
}

}  // namespace platform
