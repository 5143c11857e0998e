#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform::phone {

// What an ad server sent for one ad.
struct AdCreative {
    std::string network;        // "AdMob", "Audience Network"
    std::string title;          // the advertiser's line
    Color color = Color::Rgb8(40, 90, 170);
    double seconds = 5;         // a rewarded video's length
    int rewardAmount = 1;
    bool rewardAfterClose = false;  // the reward is granted only once the video has closed
};

// The views the stand-in ad networks draw over the whole app, above every canvas of the game: a banner strip
// at the top or bottom edge, and a full-screen interstitial or rewarded video with a close button ("AdClose")
// and, for a video, a countdown ("AdCountdown") to its reward.
class AdOverlay {
public:
    // A hidden banner strip of the given height (reference pixels) across the screen.
    static GameObject* CreateBanner(const std::string& name, const AdCreative& creative, bool top, float height);

    struct FullScreenCallbacks {
        std::function<void()> clicked;
        std::function<void()> watched;  // a video's countdown has run out
        std::function<void()> closed;
    };
    // Shows a full-screen ad at once; the close button removes it and calls `closed`. A video counts down
    // its seconds first.
    static GameObject* ShowFullScreen(const std::string& name, const AdCreative& creative, bool video,
                                      FullScreenCallbacks callbacks);
    // The consent library's form ("ConsentForm") with the buttons "ConsentAgree", "ConsentRefuse" and
    // "ConsentClose"; the caller wires them.
    static GameObject* ShowConsentForm();
};

}  // namespace platform::phone
