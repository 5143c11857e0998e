#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// The wall clock's local date and time, "2024-03-05T14:03:07": what outside services stamp their records with.
std::string LocalDateTimeNow();
// A local date and time written the same way.
std::string LocalDateTimeText(std::chrono::local_seconds moment);
// The calendar fields of a local date and time, the daylight-saving flag left for the system to find.
std::tm CalendarFields(std::chrono::local_seconds moment);

// Microseconds: time is counted in integers so that waits end on exact frames.
using Ticks = int64_t;
constexpr Ticks kTicksPerSecond = 1'000'000;
inline Ticks SecondsToTicks(double seconds) { return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond)); }
inline double TicksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

// The frame clock. With a fixed frame rate the time of frame n is exactly n / rate seconds; otherwise it
// advances by the measured duration of each frame, a stall capped.
class Clock {
public:
    explicit Clock(int fixedFramesPerSecond = 0) : fixedRate_(fixedFramesPerSecond) {}

    // Starts the next frame; the measured time is used only without a fixed rate. Of it, the time the loop
    // slept on purpose all counts, the work beside it no more than the largest step.
    void Advance(Ticks measuredTicks = 0, Ticks sleptTicks = 0);

    int64_t frameCount() const { return frame_; }
    Ticks now() const { return now_; }
    double time() const { return TicksToSeconds(now_); }
    Ticks deltaTicks() const { return delta_; }
    float deltaTime() const { return static_cast<float>(TicksToSeconds(delta_)); }
    bool isFixed() const { return fixedRate_ > 0; }
    int fixedRate() const { return fixedRate_; }

    // The fixed physics step (1/50 s) and how many steps fall in the current frame.
    static constexpr Ticks kFixedStep = kTicksPerSecond / 50;
    // The most a frame's work may count for: a long stall (a dragged window, a debugger) must not make every
    // animation jump to its end.
    static constexpr Ticks kLargestStep = kTicksPerSecond / 10;
    int fixedStepsThisFrame() const { return fixedSteps_; }

private:
    int fixedRate_;
    int64_t frame_ = 0;
    Ticks now_ = 0;
    Ticks delta_ = 0;
    Ticks fixedAccumulated_ = 0;
    int fixedSteps_ = 0;
};

}  // namespace platform
