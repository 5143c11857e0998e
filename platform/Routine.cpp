/*
 * Runs coroutines in step with the frame. Resume makes an entry the running one and continues its
 * coroutine; the next wait it awaits calls back into SuspendCurrent, which stores the suspended
 * handle and the wake condition in that entry. Each pass of RunPhase tests these conditions and
 * resumes what is ready. Stopping or completing only marks an entry finished; Sweep later erases
 * it, and with it the coroutine, once no routine is running on the thread.
 */
#include "platform/Routine.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace platform {

struct RoutineEntry {
    RoutineId id = 0;
    // Owned by the entry: destroying it also destroys the locals of a routine stopped halfway.
    Routine::Handle root;
    // The coroutine that awaited the current wait, and so the one to resume. It starts as the root
    // and is not owned here.
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    // Tells a routine that never had an owner from one whose owner was destroyed; `owner` reads
    // null for both.
    bool hasOwner = false;
    Weak<GameObject> owner;
    std::string tag;
    bool finished = false;

    ~RoutineEntry() {
        if (root) root.destroy();
    }
};

namespace {
// The entry whose Resume is innermost on this thread; null when no routine runs.
thread_local RoutineEntry* tRunning = nullptr;
thread_local Scheduler* tScheduler = nullptr;
}  // namespace

namespace detail {
void SuspendCurrent(std::coroutine_handle<> leaf, RoutineWait wait) {
    if (!tRunning) {
        LogError("routine: a wait was awaited outside a scheduled routine");
        return;
    }
    tRunning->leaf = leaf;
    tRunning->wait = std::move(wait);
}
}  // namespace detail

namespace {
// Frame 0 when there is no runtime.
int64_t CurrentFrame() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->clock().frameCount() : 0;
}
Ticks CurrentTime() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->clock().now() : 0;
}
// A routine whose owner was destroyed or deactivated stops instead of running on.
bool OwnerGone(const RoutineEntry& entry) {
    if (!entry.hasOwner) return false;
    GameObject* owner = entry.owner.get();
    return !owner || !owner->activeInHierarchy();
}
void Suspend(std::coroutine_handle<> h, RoutineWait::Kind kind) {
    RoutineWait wait;
    wait.kind = kind;
    wait.setOnFrame = CurrentFrame();
    detail::SuspendCurrent(h, std::move(wait));
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Time;
    // The frame is recorded so that even a wait of zero seconds takes a frame: set in frame 10, it
    // is ready in frame 11 at the earliest.
    wait.setOnFrame = CurrentFrame();
    wait.until = CurrentTime() + SecondsToTicks(seconds);
    detail::SuspendCurrent(h, std::move(wait));
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const { Suspend(h, RoutineWait::Kind::NextFrame); }
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const { Suspend(h, RoutineWait::Kind::EndOfFrame); }
void FixedStep::await_suspend(std::coroutine_handle<> h) const { Suspend(h, RoutineWait::Kind::FixedStep); }
// The predicate is first tested on a later frame, even if it would be true already.
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.setOnFrame = CurrentFrame();
    wait.predicate = predicate;
    detail::SuspendCurrent(h, std::move(wait));
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Runs the routine up to its first wait before returning. One that completes in that run stays
// listed as finished until the next Sweep.
RoutineId Scheduler::Start(Routine routine, GameObject* owner, std::string tag) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    entry->hasOwner = owner != nullptr;
    entry->owner = owner;
    entry->tag = std::move(tag);
    // Stays good while the routine starts others: the entry lives on the heap, and growing the
    // list moves only the pointer to it.
    RoutineEntry& ref = *entry;
    entries_.push_back(std::move(entry));
    if (owner && !owner->activeInHierarchy()) {
        LogWarning("routine: not started, its owner " + owner->name() + " is inactive");
        ref.finished = true;
        // The caller still gets an id, for which IsRunning is false.
        return ref.id;
    }
    RoutineId id = ref.id;
    Resume(ref);
    return id;
}

void Scheduler::Resume(RoutineEntry& entry) {
    // Saved because a running routine can start another: while A starts B, `tRunning` goes from A
    // to B and back to A, so that A's next wait is recorded in A's entry.
    RoutineEntry* outerEntry = tRunning;
    Scheduler* outerScheduler = tScheduler;
    tRunning = &entry;
    tScheduler = this;
    // Must come before resume(), during which the coroutine records its next wait; cleared
    // afterwards, that wait would be lost.
    entry.wait = {};
    entry.leaf.resume();
    tRunning = outerEntry;
    tScheduler = outerScheduler;
    // Asks the root, not the leaf: an inner coroutine may end while the outer one goes on.
    if (entry.root.done()) {
        entry.finished = true;
        // A failure ends this routine alone: it is logged here and does not reach whoever called
        // Resume.
        if (auto failure = entry.root.promise().failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                LogError(std::string("routine failed: ") + e.what());
            } catch (...) {
                LogError("routine failed");
            }
        }
    }
}

// Only marks, so it may be called from inside a routine. A routine that stops itself runs on to
// its next wait and is not resumed after it.
void Scheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->finished = true;
}

void Scheduler::StopTag(std::string_view tag) {
    for (auto& e : entries_)
        if (e->tag == tag) e->finished = true;
}

void Scheduler::StopOwnedBy(const GameObject* object) {
    for (auto& e : entries_) {
        if (!e->hasOwner) continue;
        GameObject* owner = e->owner.get();
        // Takes in routines owned by objects beneath this one, and those whose owner is already
        // destroyed, whichever object it was.
        if (!owner || owner == object || owner->IsChildOf(object)) e->finished = true;
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](auto& e) { return e->id == id && !e->finished; });
}

bool Scheduler::IsTagRunning(std::string_view tag) const {
    return std::any_of(entries_.begin(), entries_.end(), [tag](auto& e) { return e->tag == tag && !e->finished; });
}

size_t Scheduler::runningCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; });
}

// When the scheduler next needs a pass, or -1 with nothing unfinished. Waits other than Time must
// be checked on every pass and so count as now. At 100, timers for 250 and 180 give 180; an
// overdue one for 90, or any NextFrame wait, gives 100.
Ticks Scheduler::NextWake(Ticks now) const {
    Ticks best = -1;
    for (auto& e : entries_) {
        if (e->finished) continue;
        Ticks at = e->wait.kind == RoutineWait::Kind::Time ? std::max(e->wait.until, now) : now;
        if (best < 0 || at < best) best = at;
    }
    return best;
}

// Resumes the tagged routines whatever they are waiting for. True when an unfinished one was
// found, even if it was then stopped because its owner is gone.
bool Scheduler::ResumeTagNow(std::string_view tag) {
    std::vector<RoutineId> ids;
    for (auto& e : entries_)
        if (e->tag == tag && !e->finished) ids.push_back(e->id);
    for (RoutineId id : ids) {
        // Looked up afresh by id, since a resumed routine can start others and so move the list's
        // storage.
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& e) { return e->id == id; });
        if (it == entries_.end() || (*it)->finished) continue;
        RoutineEntry& e = **it;
        if (OwnerGone(e)) {
            e.finished = true;
            continue;
        }
        Resume(e);
    }
    Sweep();
    return !ids.empty();
}

void Scheduler::RunPhase(const Clock& clock, bool endOfFrame, bool fixedStep) {
    // Routines started or suspended during this pass wait for a later one.
    std::vector<RoutineId> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e->id);
    const int64_t frame = clock.frameCount();
    for (RoutineId id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& e) { return e->id == id; });
        if (it == entries_.end()) continue;
        RoutineEntry& e = **it;
        if (e.finished) continue;
        if (OwnerGone(e)) {
            e.finished = true;
            continue;
        }
        const RoutineWait& w = e.wait;
        bool ready = false;
        switch (w.kind) {
            // Without a recorded wait no pass resumes it; ResumeTagNow still does.
            case RoutineWait::Kind::None: ready = false; break;
            // No frame test: a routine that waits during the frame wakes at the end of the same
            // one. One that waits again in this pass is not visited twice, as its id is listed
            // once.
            case RoutineWait::Kind::EndOfFrame: ready = endOfFrame; break;
            // At most one resume a frame, however many fixed steps it has: resumed in the first
            // step of frame 8, a routine that waits again notes 8, and 8 < 8 fails for the
            // remaining steps.
            case RoutineWait::Kind::FixedStep: ready = fixedStep && w.setOnFrame < frame; break;
            case RoutineWait::Kind::NextFrame: ready = !endOfFrame && !fixedStep && w.setOnFrame < frame; break;
            case RoutineWait::Kind::Time:
                ready = !endOfFrame && !fixedStep && w.setOnFrame < frame && clock.now() >= w.until;
                break;
            case RoutineWait::Kind::Until:
                // The predicate comes last, so it is called only in the ordinary pass of a later
                // frame; an empty one is never ready.
                ready = !endOfFrame && !fixedStep && w.setOnFrame < frame && w.predicate && w.predicate();
                break;
        }
        // Resume overwrites e.wait, which `w` refers to, so `w` must not be read after this.
        if (ready) Resume(e);
    }
    Sweep();
}

void Scheduler::RunFixedSteps(const Clock& clock) {
    // A frame without fixed steps makes no pass, and FixedStep waits carry over to the next.
    for (int i = 0; i < clock.fixedStepsThisFrame(); ++i) RunPhase(clock, false, true);
}
void Scheduler::RunFrame(const Clock& clock) { RunPhase(clock, false, false); }
void Scheduler::RunEndOfFrame(const Clock& clock) { RunPhase(clock, true, false); }

void Scheduler::Sweep() {
    if (tRunning) return;  // a routine is on the stack; its entry must stay
    // Erasing an entry destroys its coroutine, which the language allows only while it is
    // suspended.
    std::erase_if(entries_, [](auto& e) { return e->finished; });
}

}  // namespace platform
