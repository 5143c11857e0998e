#pragma once

#include "app/RatePrompt.h"

namespace TorvelSDK {
class UITipRate;
}

namespace TorvelGame {

// The SDK's star-rating dialog as the game-complete screen asks for it.
class SdkRatePrompt : public RatePrompt {
public:
    explicit SdkRatePrompt(TorvelSDK::UITipRate* dialog) : dialog_(dialog) {}
    bool IsShowRate() override;
    bool IsReady() const override;
    void SetReady() override;

private:
    TorvelSDK::UITipRate* dialog_;
};

}  // namespace TorvelGame
