/*
 * Connects the two answer buttons to the stored consent: a click saves the choice, closes the
 * dialog and, through AfterClose, destroys it.
 */
#include "sdk/dialogs/UIGDPRConfirmDialog.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "sdk/startup/DataGDPRConfirm.h"

namespace TorvelSDK {

void UIGDPRConfirmDialog::Awake() {
    if (platform::GameObject* agree = gameObject().FindDeep("AgreeButton"))
        agree->GetComponent<platform::Button>()->onClick().Add([this] { Answer(true); });
    if (platform::GameObject* disagree = gameObject().FindDeep("DisagreeButton"))
        disagree->GetComponent<platform::Button>()->onClick().Add([this] { Answer(false); });
}

// The first-show mark is cleared once the dialog is on screen, not when it is answered, so it
// stays cleared even if no answer follows.
void UIGDPRConfirmDialog::AfterShow() { DataGDPRConfirm::Instance().SetGDPRFirstShow(false); }

void UIGDPRConfirmDialog::Answer(bool agree) {
    DataGDPRConfirm::Instance().SetGDPRAgreeState(agree);
    Close();
}

void UIGDPRConfirmDialog::AfterClose() { platform::GameObject::Destroy(&gameObject()); }

}  // namespace TorvelSDK
