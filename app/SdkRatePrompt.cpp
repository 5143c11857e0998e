/*
 * Passes the game's rating questions on to the SDK's rate controller and the dialog's state.
 */
#include "app/SdkRatePrompt.h"

#include "sdk/dialogs/RateController.h"
#include "sdk/dialogs/UITipRate.h"

namespace TorvelGame {

bool SdkRatePrompt::IsShowRate() {
    TorvelSDK::RateController* rate = TorvelSDK::RateController::Instance();
    // Without a controller instance the prompt is not due.
    return rate && rate->IsShowRate();
}

bool SdkRatePrompt::IsReady() const { return dialog_->state == TorvelSDK::UIDialog::ShowRequested; }

void SdkRatePrompt::SetReady() { dialog_->ChangeReadyState(TorvelSDK::UIDialog::ShowRequested, false); }

}  // namespace TorvelGame
