#pragma once

#include <array>

#include "sdk/selfad/SelfAdDialog.h"

namespace TorvelSDK {

// The cross-promotion interstitial ("UIAdsWindow"): a full-screen picture of a promoted app with a close
// button. It is made for one showing and destroyed when it closes, announcing "SELFAD_CLOSED".
class SelfAdInterstitial : public SelfAdDialog {
public:
    static constexpr const char* TEMPLATE = "UIAdsWindow";
    static constexpr std::array<const char*, 3> TAG_NAMES{"ad_tip_hot", "ad_tip_new", "ad_tip_free"};

    void SetAd(const SelfAdUnit& unit);
    // Shows the dialog once the picture has loaded (with or without it); at once without a unit.
    void Display();

protected:
    void Awake() override;
    void OnDestroy() override;
    void AfterClose() override;
    platform::Vec2 Layout(platform::Vec2 screen) override;
    void OnPictureTap() override;

private:
    platform::GameObject* tag = nullptr;
    platform::GameObject* closeButton = nullptr;
    int backKeyListener = 0;
};

}  // namespace TorvelSDK
