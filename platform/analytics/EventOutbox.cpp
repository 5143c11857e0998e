/*
 * Holds undelivered lines in memory and mirrors them in a file. A plain addition appends to the
 * file; dropping or removing lines writes it anew. `bytes_` counts each line with its break, and
 * the size limit and the repair of a failed append both rest on it.
 */
#include "platform/analytics/EventOutbox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {

EventOutbox::EventOutbox(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

bool EventOutbox::Fail(const std::string& what) {
    error_ = what + " " + path_ + ": " + std::strerror(errno);
    return false;
}

bool EventOutbox::Load() {
    lines_.clear();
    bytes_ = 0;
    std::ifstream in(path_, std::ios::binary);
    // Only a file that exists and cannot be opened is a failure.
    if (!in) return !std::filesystem::exists(path_) || Fail("cannot read");
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        bytes_ += line.size() + 1;
        lines_.push_back(std::move(line));
    }
    // A file cut short by an earlier failure ends in a part of a line, which is no event.
    in.clear();
    // Works only after the clear() above, as the loop ends with the stream in a failed state. In
    // an empty file the step back fails and the test below is false.
    in.seekg(-1, std::ios::end);
    if (!lines_.empty() && in && in.get() != '\n') {
        bytes_ -= lines_.back().size() + 1;
        lines_.pop_back();
        return Rewrite();
    }
    return true;
}

bool EventOutbox::Add(std::string line) {
    const size_t bytes = line.size() + 1;
    size_t drop = 0;
    // Counts how many of the oldest lines must go, changing nothing yet. With a limit of 100,
    // lines of 40, 30 and 20 bytes and a new one of 25, dropping the first leaves 50 + 25, so
    // `drop` is 1.
    for (size_t kept = bytes_; kept + bytes > maxBytes_ && drop < lines_.size(); ++drop) kept -= lines_[drop].size() + 1;
    if (drop > 0) {
        dropped_ += drop;
        // Added before the removal, so that one rewrite does both; Remove() takes from the front
        // and leaves it alone.
        lines_.push_back(std::move(line));
        bytes_ += bytes;
        return Remove(drop);
    }
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (!file) return Fail("cannot open");
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Fail("cannot write");
        std::error_code ignored;
        std::filesystem::resize_file(path_, bytes_, ignored);
        return false;
    }
    lines_.push_back(std::move(line));
    bytes_ += bytes;
    return true;
}

std::vector<std::string> EventOutbox::Peek(size_t count) const {
    const size_t taken = std::min(count, lines_.size());
    // Copies, so the lines stay queued until Remove().
    return {lines_.begin(), lines_.begin() + static_cast<long>(taken)};
}

bool EventOutbox::Remove(size_t count) {
    for (size_t i = 0; i < count && !lines_.empty(); ++i) {
        bytes_ -= lines_.front().size() + 1;
        lines_.pop_front();
    }
    return Rewrite();
}

// The rest goes to a new file that replaces the old one only when whole.
bool EventOutbox::Rewrite() {
    // An empty outbox has no file, which Load() reads as empty. Removing a file that is not there
    // is no error.
    if (lines_.empty()) {
        std::error_code removed;
        std::filesystem::remove(path_, removed);
        if (removed) error_ = "cannot remove " + path_ + ": " + removed.message();
        return !removed;
    }
    const std::string part = path_ + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return Fail("cannot open");
    bool written = true;
    for (const std::string& line : lines_)
        written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    // fclose stands first so that the file is closed even when a write failed.
    written = std::fclose(file) == 0 && written;
    std::error_code renamed;
    if (written) std::filesystem::rename(part, path_, renamed);
    if (written && !renamed) return true;
    Fail("cannot write");
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    return false;
}

}  // namespace platform
