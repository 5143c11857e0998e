#pragma once

#include "sdk/dialogs/UIDialog.h"

namespace TorvelSDK {

// The plain quit window: its exit button closes it and sends the app to the background.
class UIQuitWindow : public UIDialog {
protected:
    void Awake() override;
    // Each quit request makes a window of its own, so a closed one goes.
    void AfterClose() override;
};

}  // namespace TorvelSDK
