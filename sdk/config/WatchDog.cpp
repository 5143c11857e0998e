/*
 * Reports the check as done at once, within the caller's own call, and treats a missing instance
 * as no veto.
 */
#include "sdk/config/WatchDog.h"

#include "analytics/TorvelUtils.h"

namespace TorvelSDK {

void WatchDog::CheckDog(const std::string&, const std::function<void()>& callback) {
    isInit = true;
    if (callback) callback();
}

bool WatchDog::Vetoes() {
    WatchDog* dog = Instance();
    if (!dog || !dog->isDog) return false;
    TorvelUtils::Log("WatchDog is bad state: True");
    return true;
}

}  // namespace TorvelSDK
