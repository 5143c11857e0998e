#pragma once

#include "sdk/selfad/SelfAdDialog.h"

namespace TorvelSDK {

// The quit window with a promotion panel ("UIAdQuit"): a promoted app's picture over the choice to stay or
// leave. Leaving sends the app to the background; the window is made for one showing.
class SelfAdQuitDialog : public SelfAdDialog {
public:
    static constexpr const char* TEMPLATE = "UIAdQuit";

    // Shows the window once its picture has loaded (with or without it).
    void ShowQuitDialog();

protected:
    void Awake() override;
    void AfterClose() override;
    platform::Vec2 Layout(platform::Vec2 screen) override;
    void OnPictureTap() override { OpenStore(); }

private:
    platform::GameObject* panel = nullptr;
};

}  // namespace TorvelSDK
