#include "player/LocalTime.h"

#include <ctime>

#include "platform/Runtime.h"
#include "platform/Strings.h"

namespace TorvelGame {

namespace {

struct PinnedMoment {
    std::optional<std::chrono::local_seconds> moment;
};

}  // namespace

std::chrono::local_seconds LocalTime::Now() {
    using namespace std::chrono;
    if (auto& pinned = platform::Runtime::Current().singletons().GetOrCreate<PinnedMoment>(); pinned.moment)
        return *pinned.moment;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local_days day{year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday};
    return day + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

std::chrono::year_month_day LocalTime::Today() {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(Now())};
}

int64_t LocalTime::DayStamp(std::chrono::year_month_day day) {
    std::tm midnight{};
    midnight.tm_year = static_cast<int>(day.year()) - 1900;
    midnight.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    midnight.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    midnight.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&midnight));
}

std::string LocalTime::DayKey(std::chrono::year_month_day day) {
    return platform::Format("{0}-{1}-{2}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                            static_cast<unsigned>(day.day()));
}

void LocalTime::Pin(std::optional<std::chrono::local_seconds> moment) {
    platform::Runtime::Current().singletons().GetOrCreate<PinnedMoment>().moment = moment;
}

}  // namespace TorvelGame
