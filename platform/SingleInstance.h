#pragma once

#include <memory>

#include "platform/Runtime.h"

namespace platform {

// The single instance of a manager: created on first use, kept in the current runtime (so it lives as
// long as the process does, and each test starts without one), with its OnSingletonInit called once.
//
//   class SoundManager : public platform::SingleInstance<SoundManager> { ... void OnSingletonInit(); };
//   SoundManager::Instance().PlaySound(...);
template <class T>
class SingleInstance {
public:
    static T& Instance() {
        Singletons& singletons = Runtime::Current().singletons();
        if (T* found = singletons.Find<T>()) return *found;
        singletons.Put<T>(std::unique_ptr<T>(new T()));
        T& made = *singletons.Find<T>();
        // Entered before its initialisation, so that a manager reaching itself from there gets this one.
        made.OnSingletonInit();
        return made;
    }

    // Hidden by managers that have work to do once they exist.
    void OnSingletonInit() {}

protected:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
};

}  // namespace platform
