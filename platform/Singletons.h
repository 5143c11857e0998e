#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

// Process-wide single instances, kept inside the runtime so that each test starts from nothing.
// Destroyed in the reverse order of their creation.
class Singletons {
public:
    Singletons() = default;
    Singletons(const Singletons&) = delete;
    ~Singletons() { Clear(); }

    template <class T>
    T* Find() const {
        auto it = index_.find(typeid(T));
        return it == index_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Returns the instance, creating it with `make` when there is none. `make` may itself ask for other
    // instances; the new one is entered only after it is complete.
    template <class T>
    T& GetOrCreate(const std::function<std::unique_ptr<T>()>& make = [] { return std::make_unique<T>(); }) {
        if (T* found = Find<T>()) return *found;
        std::unique_ptr<T> made = make();
        T* raw = made.get();
        Put<T>(std::move(made));
        return *raw;
    }

    template <class T>
    void Put(std::unique_ptr<T> instance) {
        index_[typeid(T)] = instance.get();
        owned_.push_back(Holder{typeid(T), std::shared_ptr<void>(std::move(instance))});
    }

    template <class T>
    void Remove() {
        index_.erase(typeid(T));
        std::erase_if(owned_, [](const Holder& h) { return h.type == typeid(T); });
    }

    void Clear() {
        index_.clear();
        while (!owned_.empty()) owned_.pop_back();
    }

private:
    struct Holder {
        std::type_index type;
        std::shared_ptr<void> instance;
    };
    std::unordered_map<std::type_index, void*> index_;
    std::vector<Holder> owned_;
};

}  // namespace platform
