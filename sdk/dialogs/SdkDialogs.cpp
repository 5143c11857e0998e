#include "sdk/dialogs/SdkDialogs.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlainControls.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/dialogs/UIGDPRConfirmDialog.h"
#include "sdk/dialogs/UIQuitWindow.h"
#include "sdk/dialogs/UITipRate.h"

namespace TorvelSDK {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

const Color SdkDialogs::INK = Color::Rgb8(40, 40, 40);
const Color SdkDialogs::ACCEPT = Color::Rgb8(46, 139, 87);
const Color SdkDialogs::DECLINE = Color::Rgb8(120, 120, 120);

namespace {

using platform::PlainControls;

constexpr int kButtonFont = SdkDialogs::BUTTON_FONT_SIZE;

// The interstitial waiting screen: a full-screen "loading" overlay.
UIDialog* LoadingAds(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UILoadingAds", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {420, 180});
    PlainControls::AddLabel(panel, "LoadingText", "Loading ads...", {380, 80}, {0, 0}, 40)->SetColor(SdkDialogs::INK);
    return screen->AddComponent<UIDialog>();
}

UIDialog* QuitWindow(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UIQuitWindow", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {560, 320});
    PlainControls::AddLabel(panel, "QuitText", "Leave the game?", {500, 100}, {0, 60}, 40)->SetColor(SdkDialogs::INK);
    PlainControls::AddButton(panel, "StayButton", "Stay", {220, 80}, {-125, -85}, SdkDialogs::DECLINE, kButtonFont);
    PlainControls::AddButton(panel, "ExitButton", "Exit", {220, 80}, {125, -85}, SdkDialogs::ACCEPT, kButtonFont);
    return screen->AddComponent<UIQuitWindow>();
}

UIDialog* TipRate(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UITipRate", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {600, 400});
    PlainControls::AddLabel(panel, "RateTitle", "Enjoying the game? Rate it!", {540, 90}, {0, 120}, 38)
        ->SetColor(SdkDialogs::INK);
    for (int i = 0; i < UITipRate::STAR_COUNT; ++i) {
        GameObject* star = GameObject::CreateRect("Star" + std::to_string(i + 1), panel, {90, 90});
        star->SetLocalPosition({(i - 2) * 104.f, -10, 0});
        star->AddComponent<platform::Image>()->SetColor(Color::Rgb8(200, 200, 200));
        GameObject* lit = GameObject::CreateRect("Lit", star, {70, 70});
        auto* litImage = lit->AddComponent<platform::Image>();
        litImage->SetColor(Color::Rgb8(255, 196, 0));
        litImage->SetRaycastTarget(false);
        star->AddComponent<platform::Toggle>()->SetGraphic(litImage);
        PlainControls::AddLabel(star, "Number", std::to_string(i + 1), {60, 60}, {0, 0}, 34)->SetColor(SdkDialogs::INK);
    }
    PlainControls::AddButton(panel, "CloseButton", "Later", {220, 76}, {0, -140}, SdkDialogs::DECLINE, kButtonFont);
    return screen->AddComponent<UITipRate>();
}

UIDialog* GdprConfirm(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UIGDPRConfirmDialog", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {600, 440});
    platform::Text* text = PlainControls::AddLabel(
        panel, "AgreementText", "May we use your data to show you ads that suit you?", {540, 200}, {0, 80}, 34);
    text->SetWrap(true);
    text->SetColor(SdkDialogs::INK);
    PlainControls::AddButton(panel, "DisagreeButton", "No", {220, 80}, {-125, -140}, SdkDialogs::DECLINE, kButtonFont);
    PlainControls::AddButton(panel, "AgreeButton", "Yes", {220, 80}, {125, -140}, SdkDialogs::ACCEPT, kButtonFont);
    return screen->AddComponent<UIGDPRConfirmDialog>();
}

}  // namespace

UIDialog* SdkDialogs::Instantiate(const std::string& templateName, GameObject* parent) {
    if (templateName == "UILoadingAds") return LoadingAds(parent);
    if (templateName == "UIQuitWindow") return QuitWindow(parent);
    if (templateName == "UITipRate") return TipRate(parent);
    if (templateName == "UIGDPRConfirmDialog") return GdprConfirm(parent);
    return nullptr;
}

GameObject* SdkDialogs::Screen(const std::string& name, GameObject* parent) {
    return PlainControls::AddBackdrop(parent, name, Color::Black().WithAlpha(0.55f));
}

GameObject* SdkDialogs::Panel(GameObject* screen, Vec2 size) {
    return PlainControls::AddPanel(screen, "Panel", size, Color::Rgb8(250, 248, 240));
}

}  // namespace TorvelSDK
