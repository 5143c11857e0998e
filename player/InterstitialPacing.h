#pragma once

#include <functional>

#include "player/ReplaceableService.h"

namespace TorvelGame {

// The moments of play that may carry an interstitial ask here. The ad SDK's pacing replaces it; until then
// no ad is shown and the caller goes on at once.
class InterstitialPacing : public ReplaceableService<InterstitialPacing> {
public:
    // One occasion; `done` (optional) runs once the ad has closed or the request was given up.
    virtual void WaitForInterstitial(std::function<void()> done = {});
};

}  // namespace TorvelGame
