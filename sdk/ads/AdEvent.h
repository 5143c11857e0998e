#pragma once

namespace TorvelSDK {

// What an ad adapter reports, in this order (0 to 15).
enum class AdEvent {
    banner_loaded,
    banner_failed,
    interstitial_loaded,
    interstitial_failed,
    interstitial_opened,
    interstitial_closed,
    rewardvideo_loaded,
    rewardvideo_failed,
    rewardvideo_opened,
    rewardvideo_finished,
    rewardvideo_closed,
    interstitial_request,
    rewardvideo_request,
    banner_request,
    ad_will_open,
    ad_closed,
};

const char* AdEventName(AdEvent event);

}  // namespace TorvelSDK
