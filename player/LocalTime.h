#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace TorvelGame {

// The player's local calendar. Tests pin a moment so that "today" is repeatable; the pin belongs to the
// current runtime.
class LocalTime {
public:
    static std::chrono::local_seconds Now();
    // Now() as whole seconds of universal time since 1970.
    static int64_t UnixNow();
    static std::chrono::year_month_day Today();
    // Whole seconds from 1 January 1970 to the start of that local day.
    static int64_t DayStamp(std::chrono::year_month_day day);
    static int64_t TodayStamp() { return DayStamp(Today()); }
    // "yyyy-M-d": no leading zeros.
    static std::string DayKey(std::chrono::year_month_day day);

    static void Pin(std::optional<std::chrono::local_seconds> moment);
};

}  // namespace TorvelGame
