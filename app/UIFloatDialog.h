#pragma once

#include <string>

#include "app/UIDialog.h"

namespace TorvelGame {

// Base of the framed pop-up screens: a "Panel" child sized for the orientation, a close button in its top
// bar, full-screen mode, and a closing sound.
class UIFloatDialog : public dog::UIDialog {
public:
    static constexpr float TOP_BAR_HEIGHT = 112;
    static constexpr float CONTENT_MARGIN = 28;

    // The frame of a screen named `name`, covering `parent`: the dimming "Mask" that keeps the table from
    // being played, the "Panel" with its "TopBar" (the title of `titleKey` on a ribbon, the "CloseButton")
    // and the "Panel/Content" area below the bar, which follows the panel's size in either orientation; with
    // the opening and closing clips. The screen adds its dialog component and fills the content.
    static platform::GameObject* CreateFrame(platform::GameObject* parent, const std::string& name,
                                             const char* titleKey);

    dog::UIMode GetUIMode() const override { return dog::UIMode::HideOther; }
    void Init() override;
    void Layout() override;
    // Closes with its animation whatever is asked; from then on every close ends with the closing sound.
    void Close(bool playAnim) override;

protected:
    platform::GameObject* uiPanel = nullptr;

private:
    void OnHideAnimComplete();
};

}  // namespace TorvelGame
