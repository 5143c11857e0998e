/*
 * Draws a progress line on stderr, redrawn in place at most twice a second between the first and
 * last drawing. Speed and time left count only work done since construction, so entries found in a
 * resumed file do not inflate them.
 */
#include "tools/levelgen/ProgressBar.h"

#include <cstdio>

namespace levelgen {

namespace {

// Rounds to whole seconds before choosing the format: 125.4 gives "2m05s" and 3725 gives "1h02m".
std::string Duration(double seconds) {
    long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600) std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::string label, size_t total, size_t alreadyDone)
    : label_(std::move(label)), total_(total), startedAt_(alreadyDone) {
    Draw(alreadyDone);
}

void ProgressBar::Update(size_t done) {
    if (Clock::now() - lastDrawn_ < std::chrono::milliseconds(500)) return;
    Draw(done);
}

// Draws regardless of the time limit, so the final count shows even if the last Update was
// skipped.
void ProgressBar::Finish(size_t done) {
    Draw(done);
    std::fputc('\n', stderr);
}

// Expects done between startedAt_ and total_, since the subtractions are unsigned. Starting at 400
// of 1000 and reaching 500 after 50 seconds gives 15 of 30 marks, 2.0/s and "4m10s left".
void ProgressBar::Draw(size_t done) {
    lastDrawn_ = Clock::now();
    constexpr int kWidth = 30;
    double share = total_ == 0 ? 1.0 : static_cast<double>(done) / total_;
    int filled = static_cast<int>(share * kWidth);
    std::string bar(filled, '#');
    bar.resize(kWidth, '.');
    double seconds = std::chrono::duration<double>(lastDrawn_ - started_).count();
    double rate = seconds > 0 ? (done - startedAt_) / seconds : 0;
    std::string left = rate > 0 ? Duration((total_ - done) / rate) + " left" : "estimating";
    // The carriage return goes back to the line start, and the trailing spaces cover remains of a
    // slightly longer line.
    std::fprintf(stderr, "\r%-8s [%s] %zu/%zu %5.1f%%  %.1f/s  %s   ", label_.c_str(), bar.c_str(), done, total_,
                 100 * share, rate, left.c_str());
    std::fflush(stderr);
}

}  // namespace levelgen
