#pragma once

#include "platform/Routine.h"
#include "sdk/dialogs/UIDialog.h"

namespace platform {
class Toggle;
}

namespace TorvelSDK {

// The star-rating dialog: five star toggles; switching one on rates with its number and closes the dialog.
// Closing it by any path marks the app rated.
class UITipRate : public UIDialog {
public:
    static constexpr int STAR_COUNT = 5;
    void StarMark(int stars);

protected:
    void Awake() override;
    void BeforeShow() override;
    void AfterClose() override;

private:
    platform::Routine DoStarMark(int stars);
    platform::Toggle* stars_[STAR_COUNT] = {};
};

}  // namespace TorvelSDK
