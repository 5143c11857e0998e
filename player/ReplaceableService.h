#pragma once

#include <memory>

#include "platform/Runtime.h"

namespace TorvelGame {

// A service reached through a narrow interface whose real implementation arrives later (the ad and analytics
// SDK). Until one is installed, Current() is the interface's own default behaviour. The installed one
// belongs to the current runtime.
//
//   class AnalyticsSink : public ReplaceableService<AnalyticsSink> { public: virtual void LogEvent(...); };
//   AnalyticsSink::Current().LogEvent(...);
template <class Interface>
class ReplaceableService {
public:
    virtual ~ReplaceableService() = default;

    static Interface& Current() {
        Slot& slot = platform::Runtime::Current().singletons().template GetOrCreate<Slot>();
        return slot.installed ? *slot.installed : slot.fallback;
    }
    // None restores the default behaviour.
    static void Install(std::unique_ptr<Interface> implementation) {
        platform::Runtime::Current().singletons().template GetOrCreate<Slot>().installed = std::move(implementation);
    }

private:
    struct Slot {
        Interface fallback;
        std::unique_ptr<Interface> installed;
    };
};

}  // namespace TorvelGame
