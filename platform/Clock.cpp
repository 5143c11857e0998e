/*
 * Writes local dates as text and counts frame time in whole microseconds. Advance works out the
 * new time first, then derives the delta and the fixed steps from it.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

std::string DateTimeText(const std::tm& local) {
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

std::string LocalDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTimeText(local);
}

std::string LocalDateTimeText(std::chrono::local_seconds moment) { return DateTimeText(CalendarFields(moment)); }

std::tm CalendarFields(std::chrono::local_seconds moment) {
    using namespace std::chrono;
    const local_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    local.tm_hour = static_cast<int>(time.hours().count());
    local.tm_min = static_cast<int>(time.minutes().count());
    local.tm_sec = static_cast<int>(time.seconds().count());
    local.tm_isdst = -1;
    return local;
}

void Clock::Advance(Ticks measuredTicks, Ticks sleptTicks) {
    ++frame_;
    Ticks next;
    if (fixedRate_ > 0) {
        // Taken from the frame number, so rounding never adds up: at 60 a second the frames fall
        // on 16666, 33333 and 50000.
        next = frame_ * kTicksPerSecond / fixedRate_;
    } else {
        const Ticks slept = std::clamp<Ticks>(sleptTicks, 0, measuredTicks);
        // With 500000 measured and 300000 slept, the frame counts 400000: the sleep and at most
        // 100000 of work.
        next = now_ + std::clamp<Ticks>(measuredTicks, 0, slept + kLargestStep);
    }
    delta_ = next - now_;
    now_ = next;
    Ticks stepped = now_ / kFixedStep;
    // fixedAccumulated_ is the number of steps so far: going from 33333 to 50000 passes 40000, so
    // 2 - 1 = 1 step.
    fixedSteps_ = static_cast<int>(stepped - fixedAccumulated_);
    fixedAccumulated_ = stepped;
}

}  // namespace platform
