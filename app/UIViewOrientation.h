#pragma once

#include "app/UIDialog.h"

namespace TorvelGame {

// A dialog with a separate portrait and landscape version; its layout shows the one that fits.
class UIViewOrientation : public dog::UIDialog {
public:
    void SetVersions(platform::GameObject* portrait, platform::GameObject* landscape) {
        portraitGameObj = portrait;
        landscapeGameObj = landscape;
    }
    void Layout() override;

protected:
    platform::GameObject* portraitGameObj = nullptr;
    platform::GameObject* landscapeGameObj = nullptr;
};

}  // namespace TorvelGame
