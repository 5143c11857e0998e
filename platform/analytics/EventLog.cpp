/*
 * Appends lines to a file that is opened at first use, and counts its bytes in memory so that
 * deciding when to rotate needs no look at the disk. After a failure the file is closed, and the
 * next append tries to open it again.
 */
#include "platform/analytics/EventLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

EventLog::EventLog(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

bool EventLog::Fail(const std::string& what) {
    error_ = what + " " + path_ + ": " + std::strerror(errno);
    return false;
}

bool EventLog::Open() {
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) return Fail("cannot open");
    std::error_code ignored;
    const auto size = std::filesystem::file_size(path_, ignored);
    size_ = ignored ? 0 : static_cast<size_t>(size);
    return true;
}

bool EventLog::Append(std::string_view line) {
    if (!file_ && !Open()) return false;
    // With a limit of 100 and 90 bytes written, a line of 9 still fits with its break, and one of
    // 10 rotates. An empty file takes a line of any length.
    if (size_ > 0 && size_ + line.size() + 1 > maxBytes_) {
        std::fclose(file_);
        file_ = nullptr;
        std::error_code renamed;
        std::filesystem::rename(path_, path_ + ".1", renamed);
        if (renamed) {
            error_ = "cannot rotate " + path_ + ": " + renamed.message();
            return false;
        }
        if (!Open()) return false;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!written) {
        // Comes before the close, which could change errno.
        Fail("cannot write");
        // No half line for the next run to append to.
        std::fclose(file_);
        file_ = nullptr;
        std::error_code ignored;
        std::filesystem::resize_file(path_, size_, ignored);
        return false;
    }
    size_ += line.size() + 1;
    return true;
}

}  // namespace platform
