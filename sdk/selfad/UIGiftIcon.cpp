/*
 * Builds and runs a tappable icon that advertises a promoted app. Create assembles the objects
 * with the gift hidden; OpIcon starts a draw if SelfAd has something to show, and ShowNewIcon
 * draws an icon and reveals the gift when its picture is in. A tap passes the current icon to
 * AdSdk and then draws the next. Landscape hides the whole thing, portrait brings it back.
 */
#include "sdk/selfad/UIGiftIcon.h"

#include "analytics/TorvelUtils.h"
#include "analytics/Utils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlainControls.h"
#include "platform/ui/Text.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/selfad/SelfAd.h"
#include "services/Messenger.h"
#include "services/MsgType.h"

namespace TorvelSDK {
UIGiftIcon* UIGiftIcon::Create(platform::GameObject* parent) {
    platform::GameObject* root = platform::GameObject::CreateRect("UIGiftIcon", parent, SIZE);
    platform::GameObject* gift = platform::GameObject::CreateRect("GiftButton", root, SIZE);
    gift->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(255, 255, 255));
    gift->AddComponent<platform::Button>();
    // A badge on the icon's corner says that it is an advertisement, whatever the icon's colours.
    platform::GameObject* badge =
        platform::PlainControls::AddPanel(gift, "GiftBadge", {52, 30}, platform::Color::Rgb8(30, 30, 30));
    // With its centre 20 in from the side and 8 below the top, the 52x30 badge juts out 6 sideways
    // and 7 upwards.
    badge->SetLocalPosition({SIZE.x / 2 - 20, SIZE.y / 2 - 8, 0});
    // Lets a tap on the badge reach the gift's button.
    badge->GetComponent<platform::Image>()->SetRaycastTarget(false);
    platform::Text* label = platform::PlainControls::AddLabel(badge, "Label", "AD", {44, 26}, {}, 20);
    label->SetBold(true);
    label->SetColor(platform::Color::White());
    gift->SetActive(false);
    return root->AddComponent<UIGiftIcon>();
}

void UIGiftIcon::Awake() {
    gift = gameObject().FindDeep("GiftButton");
    if (gift) {
        iconImage = gift->GetComponent<platform::Image>();
        gift->GetComponent<platform::Button>()->onClick().Add([this] { OnTap(); });
    }
    Messenger::AddListener(TorvelGame::MsgType::UI_LAYOUT_CHANGED,
                           Callback<TorvelGame::MyOrientation>(this, &UIGiftIcon::OnLayoutChanged));
}

void UIGiftIcon::OnDestroy() {
    Messenger::RemoveListener(TorvelGame::MsgType::UI_LAYOUT_CHANGED,
                              Callback<TorvelGame::MyOrientation>(this, &UIGiftIcon::OnLayoutChanged));
}

// Switches the root and leaves the gift's own state alone, so turning back to portrait does not
// reveal a gift that has no picture yet.
void UIGiftIcon::OnLayoutChanged(TorvelGame::MyOrientation orientation) {
    if (orientation == TorvelGame::MyOrientation::Landscape) gameObject().SetActive(false);
    if (orientation == TorvelGame::MyOrientation::Portrait) gameObject().SetActive(true);
}

void UIGiftIcon::OpIcon() {
    TorvelUtils::Log("selfAd OnCheckSelfAd begin");
    SelfAd* selfAd = SelfAd::Instance();
    if (selfAd && selfAd->IsShowAd()) ShowNewIcon();
}

void UIGiftIcon::ShowNewIcon() {
    if (!gift) return;
    // Hidden first, so that the early returns below leave no stale icon on screen.
    gift->SetActive(false);
    TorvelUtils::Log("selfAd ShowDevAdButton");
    SelfAd* selfAd = SelfAd::Instance();
    if (!selfAd || !selfAd->IsShowAd()) return;
    // Icons of any app will do, but true asks that the icon's app can itself be shown, so that a
    // tap has something to open.
    iconData = selfAd->GetRandomIcon("", true);
    if (!iconData) return;
    TorvelUtils::Log("selfAd SelfAdIconData " + iconData->iconUrl);
    // Shown once its picture is in, so that a picture that cannot be read leaves no empty gift behind.
    iconImage->SetSprite(nullptr);
    platform::Weak<UIGiftIcon> self = this;
    TorvelGame::Utils::SetTexture(iconImage, iconData->iconUrl, [self] {
        UIGiftIcon* alive = self.get();
        if (alive && alive->iconImage->sprite()) alive->gift->SetActive(true);
    });
    TorvelUtils::Log("selfAd uiAdIconNewGame" + iconData->icon);
}

void UIGiftIcon::OnTap() {
    if (!iconData) return;
    if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowSelfAd(*iconData, true);
    // While the icon is hidden no new one is drawn and the old one stays.
    if (gameObject().activeInHierarchy()) ShowNewIcon();
}

}  // namespace TorvelSDK
