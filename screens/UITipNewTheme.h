#pragma once

#include "app/DeferredSprite.h"
#include "app/UIFloatDialog.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace TorvelGame {

// Announces a theme just unlocked (its DataTheme is the data) with its thumbnail, and applies it on request.
class UITipNewTheme : public UIFloatDialog {
public:
    static constexpr platform::Vec2 PANEL_SIZE{650, 650};

    static UITipNewTheme* Create(platform::GameObject* parent);

    dog::UIMode GetUIMode() const override { return dog::UIMode::None; }
    void Init() override;
    // A square panel in either orientation.
    void Layout() override;
    void Refresh() override;
    void OnApplyClick();

    platform::Button* applyButton = nullptr;
    platform::Image* themeBg = nullptr;
    DeferredSprite* themePicture = nullptr;
};

}  // namespace TorvelGame
