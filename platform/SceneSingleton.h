#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/TypeName.h"

namespace platform {

// A component of which the scene holds one: Instance() returns it, finding it in the scene or creating
// an object "(singleton) <type>" that carries it. The game and the SDK each name this base their own way.
//
//   class AdSdk : public TorvelSDK::Singleton<AdSdk> { ... };
//   if (AdSdk* sdk = AdSdk::Instance()) sdk->...;
template <class T>
class SceneSingleton : public Component {
public:
    // Null once the application has begun to quit: an instance made then would outlive its services.
    static T* Instance() {
        Runtime& runtime = Runtime::Current();
        if (runtime.isQuitting()) {
            LogWarning("[Singleton] Instance '" + TypeName<T>() +
                       "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(LookUpMutex());
        Cached& cached = runtime.singletons().GetOrCreate<Cached>();
        if (T* known = cached.instance.get()) return known;

        std::vector<T*> found;
        for (auto& root : runtime.scene().roots()) root->GetComponentsInChildren<T>(found, true);
        if (!found.empty()) {
            cached.instance = found.front();
            if (found.size() > 1) {
                LogError(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
            } else {
                LogInfo("[Singleton] Using instance already created: " + found.front()->gameObject().name());
            }
            return found.front();
        }
        GameObject* holder = GameObject::Create("(singleton) " + TypeName<T>());
        T* made = holder->AddComponent<T>();
        cached.instance = made;
        LogInfo("[Singleton] An instance of " + TypeName<T>() + " did not exist; made '" + holder->name() +
                "' to hold it for the life of the app.");
        return made;
    }

private:
    struct Cached {
        Weak<T> instance;
    };
    // Recursive: a new instance's Awake may itself ask for Instance().
    static std::recursive_mutex& LookUpMutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }
};

}  // namespace platform
