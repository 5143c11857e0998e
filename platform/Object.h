#pragma once

#include <memory>

namespace platform {

// Base of scene objects and components: gives out weak references that turn null when the object dies.
class Object {
public:
    Object() : token_(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *token_ = nullptr; }

    std::weak_ptr<Object*> Token() const { return token_; }

private:
    std::shared_ptr<Object*> token_;
};

// A pointer that reads as null once its object has been destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : ptr_(object) {
        if (object) token_ = object->Token();
    }
    T* get() const {
        auto alive = token_.lock();
        return alive && *alive ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return get() == o.get(); }

private:
    std::weak_ptr<Object*> token_;
    T* ptr_ = nullptr;
};

}  // namespace platform
