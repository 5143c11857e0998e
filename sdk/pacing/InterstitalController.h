#pragma once

#include <functional>

#include "platform/Routine.h"
#include "platform/SceneSingleton.h"

namespace TorvelSDK {

class UIDialog;

// Turns the game's moments for an interstitial into occasions: counts them, shows the waiting screen, asks
// the front controller whether this occasion carries an ad, and lets the caller go on once the ad has closed
// or the request was given up (at most 5 s after it began).
class InterstitalController : public platform::SceneSingleton<InterstitalController> {
public:
    static constexpr const char* CANCEL_ADS = "cancel_ads";
    static constexpr double GIVE_UP_SECONDS = 5;

    int times_ = 0;
    UIDialog* uiLoadingAds = nullptr;
    bool isWaitingForAd = false;
    bool isInited = false;
    // One flag for every request in flight: the last request has ended.
    static bool& isFinished();

    // Once, by the SDK host: the waiting screen under the parent, the SDK bus, and the game's pacing.
    void Init(platform::GameObject* parent);
    // One occasion; `callback` (optional) runs once it has ended.
    platform::Routine WaitForInterstitial(std::function<void()> callback);
    platform::Routine ShowInterstitial();
    static platform::Routine DoWaitFor(double seconds, std::function<void()> callback);

protected:
    void OnDestroy() override;

private:
    void EndWait();
    void CloseWaitingScreen();
    int focusListener_ = 0;
};

}  // namespace TorvelSDK
