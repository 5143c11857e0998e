/*
 * Builds the object tree of each SDK dialog in code and hands back its dialog component.
 * Instantiate compares the template name with the known ones and calls one builder, which lays a
 * full-screen object under the parent, sets the controls on it and adds the dialog component last,
 * when those controls already exist. The builders and the dialog classes are tied together only by
 * object names: "StayButton" or "Star1" here must match the string the class searches for. The
 * builders wire up no clicks themselves.
 */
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
#include "sdk/selfad/SelfAdInterstitial.h"
#include "sdk/selfad/SelfAdQuitDialog.h"

namespace TorvelSDK {

using platform::Button;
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
    // This one gets the plain UIDialog and no button, so the player cannot dismiss it; whoever
    // shows it has to close it.
    GameObject* screen = SdkDialogs::Screen("UILoadingAds", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {420, 180});
    PlainControls::AddLabel(panel, "LoadingText", "Loading ads...", {380, 80}, {0, 0}, 40)->SetColor(SdkDialogs::INK);
    return screen->AddComponent<UIDialog>();
}

UIDialog* QuitWindow(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen("UIQuitWindow", parent);
    GameObject* panel = SdkDialogs::Panel(screen, {560, 320});
    PlainControls::AddLabel(panel, "QuitText", "Leave the game?", {500, 100}, {0, 60}, 40)->SetColor(SdkDialogs::INK);
    // The two buttons mirror each other about the panel's middle: 220 wide with centres at -125
    // and 125, they leave a gap of 30 between them and 45 to each side of the 560 panel.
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
        // Names run from "Star1" to "Star5", counting from one; UITipRate::Awake builds the same
        // names to find the toggles.
        GameObject* star = GameObject::CreateRect("Star" + std::to_string(i + 1), panel, {90, 90});
        // Index 2 is the middle of five, so the centres fall at -208, -104, 0, 104 and 208, with
        // 14 between stars 90 wide. Another STAR_COUNT would need another middle index here and a
        // check against the panel's width of 600.
        star->SetLocalPosition({(i - 2) * 104.f, -10, 0});
        star->AddComponent<platform::Image>()->SetColor(Color::Rgb8(200, 200, 200));
        GameObject* lit = GameObject::CreateRect("Lit", star, {70, 70});
        auto* litImage = lit->AddComponent<platform::Image>();
        litImage->SetColor(Color::Rgb8(255, 196, 0));
        // The lit square covers most of the star but takes no pointer hits, so a press reaches the
        // star's own image and its toggle.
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
    // The question does not fit on one line of 540 at this size, so it has to wrap within its box.
    text->SetWrap(true);
    text->SetColor(SdkDialogs::INK);
    PlainControls::AddButton(panel, "DisagreeButton", "No", {220, 80}, {-125, -140}, SdkDialogs::DECLINE, kButtonFont);
    PlainControls::AddButton(panel, "AgreeButton", "Yes", {220, 80}, {125, -140}, SdkDialogs::ACCEPT, kButtonFont);
    return screen->AddComponent<UIGDPRConfirmDialog>();
}

// Keeps a control at its place from one edge or corner of its parent ({0.5, 1}: the middle of the top edge).
void Pin(GameObject* control, Vec2 anchor, Vec2 offset) {
    // Both anchors are the same point, so the control keeps its own size whatever the parent's.
    // The rect is set first because the offset then counts from that anchor to the control's
    // centre: anchor {1, 1} with {-44, -44} puts the centre 44 in from the right and 44 down from
    // the top.
    control->SetRect({control->RectSize(), anchor, anchor, {0.5f, 0.5f}});
    control->SetLocalPosition({offset.x, offset.y, 0});
}

// The picture stands in a neutral frame until it has loaded, and stays so when it cannot be read.
GameObject* PromotionPicture(GameObject* parent, Vec2 size) {
    GameObject* picture = GameObject::CreateRect("Picture", parent, size);
    picture->AddComponent<platform::Image>()->SetColor(Color::Rgb8(70, 70, 74));
    return picture;
}

// Has no panel: the label and the close button are children of the picture and so keep their
// places on it.
UIDialog* AdsWindow(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen(SelfAdInterstitial::TEMPLATE, parent);
    // Full-screen like the networks' interstitials: the game hardly shows through.
    screen->GetComponent<platform::Image>()->SetColor(Color::Black().WithAlpha(0.85f));
    GameObject* picture = PromotionPicture(screen, {640, 1080});
    // The empty position is only a placeholder; Pin sets the real one below, as it does for the
    // other controls made with {}.
    platform::Text* tag = PlainControls::AddLabel(picture, "Tag", "HOT", {110, 50}, {}, 30);
    tag->SetColor(Color::Rgb8(230, 40, 40));
    tag->SetBold(true);
    // The tag is 110 by 50, so a centre 70 in and 40 down leaves 15 free to the left and above.
    Pin(&tag->gameObject(), {0, 1}, {70, -40});
    Button* close = PlainControls::AddButton(picture, "CloseButton", "X", {72, 72}, {}, Color::Rgb8(30, 30, 30), 34);
    // Half of the 72 button is 36, so with its centre 8 inside the right edge and 8 above the top
    // it sticks out 28 to the side and 44 upwards.
    Pin(&close->gameObject(), {1, 1}, {-8, 8});
    return screen->AddComponent<SelfAdInterstitial>();
}

UIDialog* AdQuit(GameObject* parent) {
    GameObject* screen = SdkDialogs::Screen(SelfAdQuitDialog::TEMPLATE, parent);
    // The picture, 800 high in a panel of 1040, leaves bands of 120 above and below. The title
    // fills 15 to 95 of the upper one and the buttons 23 to 107 of the lower one, so a taller
    // picture would run into them.
    GameObject* panel = SdkDialogs::Panel(screen, {640, 1040});
    platform::Text* title = PlainControls::AddLabel(panel, "QuitText", "Leave the game?", {480, 80}, {}, 40);
    title->SetColor(SdkDialogs::INK);
    Pin(&title->gameObject(), {0.5f, 1}, {0, -55});
    PromotionPicture(panel, {580, 800});
    Button* close = PlainControls::AddButton(panel, "CloseButton", "X", {64, 64}, {}, SdkDialogs::DECLINE, 30);
    Pin(&close->gameObject(), {1, 1}, {-44, -44});
    Button* more =
        PlainControls::AddButton(panel, "MoreButton", "More games", {260, 84}, {}, SdkDialogs::DECLINE, kButtonFont);
    Pin(&more->gameObject(), {0.5f, 0}, {-145, 65});
    Button* exit =
        PlainControls::AddButton(panel, "ExitButton", "Exit", {260, 84}, {}, SdkDialogs::ACCEPT, kButtonFont);
    Pin(&exit->gameObject(), {0.5f, 0}, {145, 65});
    return screen->AddComponent<SelfAdQuitDialog>();
}

}  // namespace

// Names are compared exactly, case included. A new template needs a builder and a branch here; the
// null for an unmatched name is what UIDialog::Create logs.
UIDialog* SdkDialogs::Instantiate(const std::string& templateName, GameObject* parent) {
    if (templateName == "UILoadingAds") return LoadingAds(parent);
    if (templateName == "UIQuitWindow") return QuitWindow(parent);
    if (templateName == "UITipRate") return TipRate(parent);
    if (templateName == "UIGDPRConfirmDialog") return GdprConfirm(parent);
    if (templateName == SelfAdInterstitial::TEMPLATE) return AdsWindow(parent);
    if (templateName == SelfAdQuitDialog::TEMPLATE) return AdQuit(parent);
    return nullptr;
}

// AdsWindow darkens this backdrop afterwards through its Image component, so the object returned
// here must carry one.
GameObject* SdkDialogs::Screen(const std::string& name, GameObject* parent) {
    return PlainControls::AddBackdrop(parent, name, Color::Black().WithAlpha(0.55f));
}

GameObject* SdkDialogs::Panel(GameObject* screen, Vec2 size) {
    return PlainControls::AddPanel(screen, "Panel", size, Color::Rgb8(250, 248, 240));
}

}  // namespace TorvelSDK
