/*
 * Builds the common frame of the pop-up screens and runs the dialog that sits on it. CreateFrame
 * assembles the object tree with its pictures, title and clips but binds no behaviour. Init later
 * finds the panel and the close button in that tree by name and connects the button to Close.
 * Layout gives the panel its place and size for the current orientation, and the anchored bar and
 * content follow it. Close starts the base dialog's close and leaves the sound and the state
 * change to OnHideAnimComplete.
 */
#include "app/UIFloatDialog.h"

#include "app/DialogAnimation.h"
#include "app/UIParts.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"

namespace TorvelGame {
namespace {

constexpr float kPanelBorder = 40;  // the panel picture's rounded corners and rims
constexpr float kCloseButtonSize = 76;

void Stretch(platform::GameObject& object) { object.SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}}); }

}  // namespace

// The object names given here are a contract: Init looks up "Panel", "Panel/TopBar" and
// "CloseButton", and a renamed object is passed over without an error.
platform::GameObject* UIFloatDialog::CreateFrame(platform::GameObject* parent, const std::string& name,
                                                 const char* titleKey) {
    using platform::GameObject;
    GameObject* screen = GameObject::CreateRect(name, parent, {});
    Stretch(*screen);
    // Larger than the screen either way round, so that it dims the whole table in both orientations.
    GameObject* mask = GameObject::CreateRect("Mask", screen, {});
    Stretch(*mask);
    mask->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(0, 0, 0).WithAlpha(0.55f));

    GameObject* panel = GameObject::CreateRect("Panel", screen, {660, 1150});
    auto* frame = panel->AddComponent<platform::Image>();
    frame->SetSprite(ResManager::LoadUISprite("panel_dialog"));
    frame->SetSliceBorder(kPanelBorder);

    GameObject* topBar = GameObject::CreateRect("TopBar", panel, {});
    // Anchored to both sides of the panel's top edge, so the negative width is an inset: 660 - 56
    // leaves a bar of 604, and 1150 - 56 one of 1094.
    topBar->SetRect({{-2 * CONTENT_MARGIN, TOP_BAR_HEIGHT}, {0, 1}, {1, 1}, {0.5f, 1}});
    topBar->SetLocalPosition({0, -12});
    platform::Image* ribbon = UIParts::AddPicture(topBar, "Ribbon", "panel_title", {440, 76});
    ribbon->gameObject().SetLocalPosition({0, 4});
    auto* title = GameObject::CreateRect("Title", &ribbon->gameObject(), {340, 50})->AddComponent<platform::Text>();
    title->gameObject().SetLocalPosition({0, 6});
    title->SetFontSize(34);
    title->SetBold(true);
    title->SetBestFit(true);
    title->SetAlignment(platform::TextAlign::MiddleCenter);
    title->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(*title, titleKey);

    GameObject* close = GameObject::CreateRect("CloseButton", topBar, {kCloseButtonSize, kCloseButtonSize});
    close->SetRect({{kCloseButtonSize, kCloseButtonSize}, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}});
    close->SetLocalPosition({8, 4});
    close->AddComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite("button_round_red"));
    // No handler yet: Init adds it once the dialog component exists.
    close->AddComponent<platform::Button>();
    UIParts::AddPicture(close, "Icon", "icon_close", {40, 40}, {0, 3});

    GameObject* content = GameObject::CreateRect("Content", panel, {});
    // Below the bar, inside the panel's margins.
    content->SetRect({{-2 * CONTENT_MARGIN, -(TOP_BAR_HEIGHT + CONTENT_MARGIN)}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    content->SetLocalPosition({0, (CONTENT_MARGIN - TOP_BAR_HEIGHT) / 2});
    DialogAnimation::AddOpenClose(*screen, "Panel");
    return screen;
}

void UIFloatDialog::Init() {
    uiPanel = gameObject().Find("Panel");
    platform::GameObject* topBar = gameObject().Find("Panel/TopBar");
    platform::GameObject* closeObject = topBar ? topBar->Find("CloseButton") : nullptr;
    if (auto* close = closeObject ? closeObject->GetComponent<platform::Button>() : nullptr)
        close->onClick().Add([this] { Close(true); });
}

void UIFloatDialog::Layout() {
    platform::LogInfo(platform::Format("Layout : {0}", isLandscape));
    gameObject().SetActive(false);
    platform::LogInfo(platform::Format(isLandscape ? "111 Layout : {0}" : "222 Layout : {0}", isLandscape));
    // Without a "Panel" child Init leaves this null, and the dialog keeps the layout it was built
    // with.
    if (uiPanel) {
        uiPanel->SetLocalPosition(isLandscape ? platform::Vec3{4, 0} : platform::Vec3{4, 35});
        uiPanel->SetSize(isLandscape ? platform::Vec2{1150, 650} : platform::Vec2{660, 1150});
    }
    gameObject().SetActive(true);
}

void UIFloatDialog::Close(bool) {
    dog::UIDialog::Close(true);
    SetAfterCloseCallback([this] { OnHideAnimComplete(); });
}

void UIFloatDialog::OnHideAnimComplete() {
    SoundManager::Instance().PlaySound(SoundRes::main_menu_slide_out);
    // Cleared in the callback and not in Close, so the flag stays as it was until the closing has
    // finished.
    isActived = false;
}

}  // namespace TorvelGame
