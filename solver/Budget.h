#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <stop_token>

namespace solver {

// What a search may still spend: tables generated, time until a deadline, and a stop request from another
// thread. Searches ask `Expired` every few hundred tables, so a stop is honoured within a millisecond or so.
struct Budget {
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t kNoTableLimit = std::numeric_limits<std::uint64_t>::max();

    std::uint64_t tables = kNoTableLimit;
    Clock::time_point deadline = Clock::time_point::max();
    std::stop_token stop{};

    bool Expired() const {
        return stop.stop_requested() || (deadline != Clock::time_point::max() && Clock::now() > deadline);
    }
    // The same deadline and stop with at most `limit` of the tables left after `used`.
    Budget Within(std::uint64_t used, std::uint64_t limit) const {
        Budget part = *this;
        part.tables = std::min(limit, tables - std::min(tables, used));
        return part;
    }
};

}  // namespace solver
