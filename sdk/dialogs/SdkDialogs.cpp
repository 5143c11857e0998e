#include "sdk/dialogs/SdkDialogs.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/dialogs/UIGDPRConfirmDialog.h"
#include "sdk/dialogs/UIQuitWindow.h"
#include "sdk/dialogs/UITipRate.h"

namespace TorvelSDK {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

const Color kInk = Color::Rgb8(40, 40, 40);
const Color kAccept = Color::Rgb8(46, 139, 87);
const Color kDecline = Color::Rgb8(120, 120, 120);

// The interstitial waiting screen: a full-screen "loading" overlay.
UIDialog* LoadingAds(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UILoadingAds", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {420, 180});
    SdkDialogs::Label(panel, "LoadingText", "Loading ads...", {380, 80}, {0, 0}, 40)->SetColor(kInk);
    return screen->AddComponent<UIDialog>();
}

UIDialog* QuitWindow(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UIQuitWindow", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {560, 320});
    SdkDialogs::Label(panel, "QuitText", "Leave the game?", {500, 100}, {0, 60}, 40)->SetColor(kInk);
    SdkDialogs::AddButton(panel, "StayButton", "Stay", {220, 80}, {-125, -85}, kDecline);
    SdkDialogs::AddButton(panel, "ExitButton", "Exit", {220, 80}, {125, -85}, kAccept);
    return screen->AddComponent<UIQuitWindow>();
}

UIDialog* TipRate(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UITipRate", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {600, 400});
    SdkDialogs::Label(panel, "RateTitle", "Enjoying the game? Rate it!", {540, 90}, {0, 120}, 38)->SetColor(kInk);
    for (int i = 0; i < UITipRate::STAR_COUNT; ++i) {
        GameObject* star = GameObject::CreateRect("Star" + std::to_string(i + 1), panel, {90, 90});
        star->SetLocalPosition({(i - 2) * 104.f, -10, 0});
        star->AddComponent<platform::Image>()->SetColor(Color::Rgb8(200, 200, 200));
        GameObject* lit = GameObject::CreateRect("Lit", star, {70, 70});
        auto* litImage = lit->AddComponent<platform::Image>();
        litImage->SetColor(Color::Rgb8(255, 196, 0));
        litImage->SetRaycastTarget(false);
        star->AddComponent<platform::Toggle>()->SetGraphic(litImage);
        SdkDialogs::Label(star, "Number", std::to_string(i + 1), {60, 60}, {0, 0}, 34)->SetColor(kInk);
    }
    SdkDialogs::AddButton(panel, "CloseButton", "Later", {220, 76}, {0, -140}, kDecline);
    return screen->AddComponent<UITipRate>();
}

UIDialog* GdprConfirm(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UIGDPRConfirmDialog", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {600, 440});
    platform::Text* text = SdkDialogs::Label(
        panel, "AgreementText", "May we use your data to show you ads that suit you?", {540, 200}, {0, 80}, 34);
    text->SetWrap(true);
    text->SetColor(kInk);
    SdkDialogs::AddButton(panel, "DisagreeButton", "No", {220, 80}, {-125, -140}, kDecline);
    SdkDialogs::AddButton(panel, "AgreeButton", "Yes", {220, 80}, {125, -140}, kAccept);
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
    GameObject* screen = GameObject::CreateRect(name, parent, {720, 1280});
    screen->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    screen->AddComponent<platform::Image>()->SetColor(Color::Black().WithAlpha(0.55f));
    return screen;
}

GameObject* SdkDialogs::Panel(GameObject* screen, Vec2 size) {
    GameObject* panel = GameObject::CreateRect("Panel", screen, size);
    panel->AddComponent<platform::Image>()->SetColor(Color::Rgb8(250, 248, 240));
    return panel;
}

platform::Text* SdkDialogs::Label(GameObject* parent, const char* name, const std::string& text, Vec2 size, Vec2 at,
                                  int fontSize) {
    GameObject* object = GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition({at.x, at.y, 0});
    auto* label = object->AddComponent<platform::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetBestFit(true);
    label->SetRaycastTarget(false);
    return label;
}

platform::Button* SdkDialogs::AddButton(GameObject* parent, const char* name, const std::string& label, Vec2 size,
                                        Vec2 at, Color color) {
    GameObject* object = GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition({at.x, at.y, 0});
    object->AddComponent<platform::Image>()->SetColor(color);
    auto* button = object->AddComponent<platform::Button>();
    Label(object, "Label", label, {size.x - 16, size.y - 8}, {0, 0}, 32)->SetBold(true);
    return button;
}

}  // namespace TorvelSDK
