#pragma once

#include "app/UIDialog.h"

namespace TorvelGame {

// Base of the framed pop-up screens: a "Panel" child sized for the orientation, a close button in its top
// bar, full-screen mode, and a closing sound.
class UIFloatDialog : public dog::UIDialog {
public:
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
