#pragma once

#include <functional>
#include <string>

#include "sdk/Singleton.h"

namespace TorvelSDK {

// The veto on every ad operation while `isDog` is true; nothing in this game sets it.
class WatchDog : public Singleton<WatchDog> {
public:
    bool isInit = false;
    bool isDog = false;
    bool isTeu = false;

    void CheckDog(const std::string& url, const std::function<void()>& callback);
    void ForceSetNoDog() { isDog = false; }
    // True (with the SDK's log line) when the veto holds.
    static bool Vetoes();
};

}  // namespace TorvelSDK
