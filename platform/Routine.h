#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Object.h"

namespace platform {

class GameObject;
struct RoutineEntry;

// A waiting routine: a coroutine run step by step by the frame scheduler.
//
//   Routine Deal() {
//       co_await WaitSeconds{0.2};
//       co_await NextFrame{};
//       co_await Other();   // runs Other to its end, then carries on
//   }
//   runtime.routines().Start(Deal(), owner, "tag");
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it to its end; a failure inside it is rethrown in the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Time, NextFrame, EndOfFrame, FixedStep, Until };
    Kind kind = Kind::None;
    Ticks until = 0;
    int64_t setOnFrame = 0;
    std::function<bool()> predicate;
};

namespace detail {
// Records the wait of the routine now running and suspends it.
void SuspendCurrent(std::coroutine_handle<> leaf, RoutineWait wait);
}  // namespace detail

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// Resumes on the first frame (after this one) on which the predicate is true.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

// Runs the routines. Starting a routine runs it at once up to its first wait. A routine with an owner
// stops when the owner is destroyed or deactivated; a tag lets a group be stopped together.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    RoutineId Start(Routine routine, GameObject* owner = nullptr, std::string tag = {});
    void Stop(RoutineId id);
    void StopTag(std::string_view tag);
    // Stops the routines owned by the object and by its descendants.
    void StopOwnedBy(const GameObject* object);
    bool IsRunning(RoutineId id) const;
    bool IsTagRunning(std::string_view tag) const;
    // Resumes every running routine of the tag once, whatever it waits for, so that a caller can bring a
    // sequence to its end at once; false when none of them was running.
    bool ResumeTagNow(std::string_view tag);
    size_t runningCount() const;
    // The earliest time a timed wait ends, or -1 when none waits on time; frame waits report `now`.
    Ticks NextWake(Ticks now) const;

    // Frame phases, called by the runtime in this order every frame.
    void RunFixedSteps(const class Clock& clock);
    void RunFrame(const class Clock& clock);
    void RunEndOfFrame(const class Clock& clock);

private:
    friend void detail::SuspendCurrent(std::coroutine_handle<>, RoutineWait);
    void Resume(RoutineEntry& entry);
    void RunPhase(const Clock& clock, bool endOfFrame, bool fixedStep);
    void Sweep();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    RoutineId nextId_ = 1;
    int64_t frame_ = 0;
};

}  // namespace platform
