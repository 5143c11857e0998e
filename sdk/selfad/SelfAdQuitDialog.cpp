/*
 * Shows the promoted picture in a panel with buttons to stay or leave. ShowQuitDialog loads the
 * picture first and shows the window when the load has ended. The buttons all close the window,
 * the exit button then also asks AdSdk to send the app to the background, and closing destroys the
 * object.
 */
#include "sdk/selfad/SelfAdQuitDialog.h"

#include <algorithm>

#include "analytics/TorvelUtils.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sdk/ads/AdSdk.h"

namespace TorvelSDK {
namespace {

// The panel's widest and tallest, and the room its title and buttons take from the picture.
constexpr platform::Vec2 kLargestPanel{640, 1040};
constexpr float kScreenMargin = 40, kSideMargin = 60, kTitleRoom = 110, kButtonRoom = 130;

}  // namespace

void SelfAdQuitDialog::Awake() {
    SelfAdDialog::Awake();
    panel = gameObject().FindDeep("Panel");
    auto onClick = [this](const char* name, std::function<void()> action) {
        if (platform::GameObject* button = gameObject().FindDeep(name))
            button->GetComponent<platform::Button>()->onClick().Add(std::move(action));
    };
    onClick("CloseButton", [this] { Close(); });
    onClick("MoreButton", [this] { Close(); });
    onClick("ExitButton", [this] {
        Close();
        if (AdSdk* sdk = AdSdk::Instance()) sdk->SentToBack();
    });
}

void SelfAdQuitDialog::ShowQuitDialog() {
    platform::Weak<SelfAdQuitDialog> self = this;
    LoadPicture([self] {
        SelfAdQuitDialog* alive = self.get();
        if (!alive) return;
        TorvelUtils::Log("SelfAdQuitDialog picture loaded: " + (alive->adUnit ? alive->adUnit->texture : ""));
        if (alive->picture) alive->picture->gameObject().SetActive(true);
        alive->Show();
    });
}

// No SELFAD_CLOSED goes out here, unlike in the interstitial, so this does not lead SelfAdWrapper
// to report ad_closed.
void SelfAdQuitDialog::AfterClose() { platform::GameObject::Destroy(&gameObject()); }

// The title above the picture and the buttons below it keep to the panel's edges.
platform::Vec2 SelfAdQuitDialog::Layout(platform::Vec2 screen) {
    // On a 600x1000 screen the panel is 560x960 and the picture's room 500x720; on a 1080x1920
    // screen the panel stops at 640x1040 and leaves 580x800.
    const platform::Vec2 size{std::min(kLargestPanel.x, screen.x - kScreenMargin),
                              std::min(kLargestPanel.y, screen.y - kScreenMargin)};
    if (panel) panel->SetSize(size);
    // The buttons take more room than the title, so the middle of what is left lies (130 - 110) /
    // 2 = 10 above the panel's own.
    const float pictureMiddle = (kButtonRoom - kTitleRoom) / 2;
    if (picture) picture->gameObject().SetLocalPosition({0, pictureMiddle, 0});
    return {size.x - kSideMargin, size.y - kTitleRoom - kButtonRoom};
}

}  // namespace TorvelSDK
