#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <utility>

namespace platform {

// A callable with an identity, so that a handler added to a channel can later be removed again.
// Two delegates are the same handler when they were made from the same free function, from the same
// object and member function, or under the same key with a callable (the caller's promise that equal
// keys mean the same handler, typically `this` for a lambda of that object).
template <class... Args>
class Delegate {
public:
    Delegate(void (*function)(Args...)) : call_(function) { Remember(nullptr, function); }

    template <class C>
    Delegate(C* object, void (C::*method)(Args...))
        : call_([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }) {
        Remember(object, method);
    }

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
    Delegate(const void* key, F callable) : call_(std::move(callable)) {
        object_ = key;
    }

    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
    bool operator==(const Delegate& other) const { return object_ == other.object_ && code_ == other.code_; }

private:
    template <class Code>
    void Remember(const void* object, Code code) {
        static_assert(sizeof(Code) <= sizeof(code_));
        object_ = object;
        std::memcpy(code_.data(), &code, sizeof(Code));
    }

    std::function<void(Args...)> call_;
    const void* object_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> code_{};
};

}  // namespace platform
