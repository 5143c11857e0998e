#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

// The events a service has not yet delivered, oldest first, one JSON line each in a file that outlives the run.
// At most `maxBytes` are kept: a service out of reach for very long loses its oldest events, not the disk.
// Used from one thread at a time.
class EventOutbox {
public:
    EventOutbox(std::string path, size_t maxBytes);

    // Takes in what an earlier run left; a missing file is an empty outbox. False when it cannot be read.
    bool Load();
    // False when the line could not be kept on disk.
    bool Add(std::string line);
    std::vector<std::string> Peek(size_t count) const;
    // The `count` oldest events have been delivered.
    bool Remove(size_t count);

    size_t size() const { return lines_.size(); }
    // Events let go because the outbox was full, since it was made.
    size_t dropped() const { return dropped_; }
    const std::string& error() const { return error_; }

private:
    bool Rewrite();
    bool Fail(const std::string& what);

    std::string path_;
    size_t maxBytes_;
    std::deque<std::string> lines_;
    size_t bytes_ = 0;
    size_t dropped_ = 0;
    std::string error_;
};

}  // namespace platform
