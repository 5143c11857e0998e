#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace platform {

// A list of callbacks, called in the order they were added (a button's clicks, a clip's end signal). A
// listener may add or remove listeners while it runs: one removed is not called any more, one added is
// called from the next time on. A listener that throws is logged and the others still run.
template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Callback callback) {
        int id = nextId_++;
        entries_.emplace_back(id, std::move(callback));
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](auto& entry) { return entry.first == id; });
    }
    void RemoveAll() { entries_.clear(); }
    size_t count() const { return entries_.size(); }

    void Invoke(Args... args) const {
        std::vector<int> ids;
        for (auto& entry : entries_) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& entry) { return entry.first == id; });
            if (it == entries_.end()) continue;
            Callback callback = it->second;  // a copy: the listener may remove itself
            try {
                callback(args...);
            } catch (const std::exception& e) {
                LogError(std::string("listener failed: ") + e.what());
            } catch (...) {
                LogError("listener failed");
            }
        }
    }

private:
    std::vector<std::pair<int, Callback>> entries_;
    int nextId_ = 1;
};

}  // namespace platform
