#pragma once

#include <optional>
#include <string>

#include "platform/Object.h"
#include "sdk/ads/AdBase.h"
#include "sdk/selfad/SelfAdData.h"

namespace TorvelSDK {

class SelfAd;
class SelfAdInterstitial;

// The cross-promotion adapter ("own"): it takes part in the front controller's interstitial draw while the
// catalogue has something to show, and shows its picture as the SDK's own interstitial.
class SelfAdWrapper : public AdBase {
public:
    SelfAd* selfAd = nullptr;
    platform::GameObject* canvasGo = nullptr;
    platform::Weak<SelfAdInterstitial> uiInterstitial;

    std::string ToString() const override { return "own"; }
    // The common start, then the catalogue from the addresses of "own_opts" ("conf", "icon_url", "pic_url").
    void Init(platform::GameObject* parent, AdConfig* config, bool gdprConsent, AdEventCallback callback) override;
    void ChangeParent(platform::GameObject* parent) override;
    // A picture for the placement "interstitial".
    void ShowInterstitial() override;
    // The unit in the interstitial dialog, made when none is live; nothing more without a unit.
    void ShowInterstitial(const std::optional<SelfAdUnit>& adUnit);
    bool IsInterstitalLoaded() override;
    bool IsBannerLoaded() override { return false; }
};

}  // namespace TorvelSDK
