/*
 * Stands in for ad pacing by logging the occasion and letting play continue.
 */
#include "player/InterstitialPacing.h"

#include "platform/Log.h"

namespace TorvelGame {

void InterstitialPacing::WaitForInterstitial(std::function<void()> done) {
    platform::LogDebug("[Interstitial] (no ad pacing) occasion passed without an ad");
    // Runs before this call returns; an empty function is skipped because calling it would throw.
    if (done) done();
}

}  // namespace TorvelGame
