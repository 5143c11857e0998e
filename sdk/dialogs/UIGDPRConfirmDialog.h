#pragma once

#include "sdk/dialogs/UIDialog.h"

namespace TorvelSDK {

// The SDK's personalised-ads agreement: agree or disagree is stored in "GDPRConfirm", and the dialog goes
// away for good once closed.
class UIGDPRConfirmDialog : public UIDialog {
protected:
    void Awake() override;
    void AfterShow() override;
    void AfterClose() override;

private:
    void Answer(bool agree);
};

}  // namespace TorvelSDK
