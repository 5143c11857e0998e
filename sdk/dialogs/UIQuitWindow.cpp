/*
 * Wires the two buttons of the quit window; both close it, and closing destroys its object.
 */
#include "sdk/dialogs/UIQuitWindow.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "sdk/ads/AdSdk.h"

namespace TorvelSDK {

void UIQuitWindow::Awake() {
    if (platform::GameObject* exit = gameObject().FindDeep("ExitButton"))
        exit->GetComponent<platform::Button>()->onClick().Add([this] {
            // Close runs through to AfterClose, which destroys the window's object, so the step
            // after it uses no member of the window.
            Close();
            if (AdSdk* sdk = AdSdk::Instance()) sdk->SentToBack();
        });
    if (platform::GameObject* stay = gameObject().FindDeep("StayButton"))
        stay->GetComponent<platform::Button>()->onClick().Add([this] { Close(); });
}

void UIQuitWindow::AfterClose() { platform::GameObject::Destroy(&gameObject()); }

}  // namespace TorvelSDK
