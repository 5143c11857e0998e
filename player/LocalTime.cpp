/*
 * Supplies the local time and the day stamps and keys derived from it. Now picks one of three
 * sources: the pinned moment if there is one, the wall clock when the runtime's clock is not
 * fixed, else a start moment advanced by the fixed clock. UnixNow and Today build on Now, so a pin
 * or a fixed clock governs them as well.
 */
#include "player/LocalTime.h"

#include <ctime>

#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"

namespace TorvelGame {

namespace {

// Kept among the runtime's singletons; an empty moment means that no pin is set.
struct PinnedMoment {
    std::optional<std::chrono::local_seconds> moment;
};

// A run on the fixed frame counts its local time from the wall clock at its start plus the frames' time, so
// that a scripted run's "wait" passes the player's clock as well.
struct FixedRunStart {
    std::chrono::local_seconds wallAtStart;
    platform::Ticks clockAtStart;
};

std::chrono::local_seconds WallClock() {
    using namespace std::chrono;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124, 1 and 29 give 29 February 2024.
    local_days day{year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday};
    return day + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

// mktime reads the fields in the process's time zone, so the result depends on that zone.
int64_t ToUnix(std::chrono::local_seconds moment) {
    std::tm local = platform::CalendarFields(moment);
    return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace

std::chrono::local_seconds LocalTime::Now() {
    using namespace std::chrono;
    platform::Runtime& runtime = platform::Runtime::Current();
    if (auto& pinned = runtime.singletons().GetOrCreate<PinnedMoment>(); pinned.moment) return *pinned.moment;
    const platform::Clock& clock = runtime.clock();
    if (!clock.isFixed()) return WallClock();
    // Both readings are taken together when the start is created; later calls measure from this
    // same pair.
    const FixedRunStart& start = runtime.singletons().GetOrCreate<FixedRunStart>(
        [&] { return std::make_unique<FixedRunStart>(FixedRunStart{WallClock(), clock.now()}); });
    // The cast drops part seconds: 2,500,000 microseconds after the start add 2 seconds.
    return start.wallAtStart + duration_cast<seconds>(microseconds(clock.now() - start.clockAtStart));
}

int64_t LocalTime::UnixNow() { return ToUnix(Now()); }

std::chrono::year_month_day LocalTime::Today() {
    // floor rounds to the earlier midnight even before 1970, where a plain cast would round
    // towards zero.
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(Now())};
}

int64_t LocalTime::DayStamp(std::chrono::year_month_day day) { return ToUnix(std::chrono::local_days{day}); }

std::string LocalTime::DayKey(std::chrono::year_month_day day) {
    // The casts make plain numbers of the calendar types: 5 March 2024 gives "2024-3-5".
    return platform::Format("{0}-{1}-{2}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                            static_cast<unsigned>(day.day()));
}

void LocalTime::Pin(std::optional<std::chrono::local_seconds> moment) {
    platform::Runtime::Current().singletons().GetOrCreate<PinnedMoment>().moment = moment;
}

}  // namespace TorvelGame
