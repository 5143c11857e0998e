#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// A file of JSON lines that keeps to a size: the line that would take it past `maxBytes` goes into a new file,
// and the full one becomes the one old file kept (its name + ".1"). Used from one thread at a time.
class EventLog {
public:
    EventLog(std::string path, size_t maxBytes);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Writes the line and a line break through to the system. False, with `error()` saying why, when the line
    // could not be written whole.
    bool Append(std::string_view line);
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    bool Open();
    bool Fail(const std::string& what);

    std::string path_;
    size_t maxBytes_;
    std::FILE* file_ = nullptr;
    size_t size_ = 0;
    std::string error_;
};

}  // namespace platform
