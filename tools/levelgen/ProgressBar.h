#pragma once

#include <chrono>
#include <string>

namespace levelgen {

// One self-overwriting line on stderr: done of total, rate, and time left at the rate of this run.
class ProgressBar {
public:
    ProgressBar(std::string label, size_t total, size_t alreadyDone);

    void Update(size_t done);
    void Finish(size_t done);

private:
    void Draw(size_t done);

    using Clock = std::chrono::steady_clock;
    std::string label_;
    size_t total_;
    size_t startedAt_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_{};
};

}  // namespace levelgen
