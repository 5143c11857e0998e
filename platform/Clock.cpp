#include "platform/Clock.h"

#include <algorithm>
#include <ctime>

namespace platform {

std::string LocalDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

void Clock::Advance(Ticks measuredTicks, Ticks sleptTicks) {
    ++frame_;
    Ticks next;
    if (fixedRate_ > 0) {
        next = frame_ * kTicksPerSecond / fixedRate_;
    } else {
        const Ticks slept = std::clamp<Ticks>(sleptTicks, 0, measuredTicks);
        next = now_ + std::clamp<Ticks>(measuredTicks, 0, slept + kLargestStep);
    }
    delta_ = next - now_;
    now_ = next;
    Ticks stepped = now_ / kFixedStep;
    fixedSteps_ = static_cast<int>(stepped - fixedAccumulated_);
    fixedAccumulated_ = stepped;
}

}  // namespace platform
