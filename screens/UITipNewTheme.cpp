/*
 * Builds the dialog that presents a newly unlocked theme and lets the player put it to use. The
 * theme arrives as a DataTheme in the dialog's data: Refresh reads it for the thumbnail and
 * OnApplyClick for the id to select. Create has to set the button and picture before Init and
 * Refresh use them. Applying posts UI_Theme, by which an open theme screen moves its mark.
 */
#include "screens/UITipNewTheme.h"

#include <string>

#include "app/UIParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/AnalyticsSink.h"
#include "player/DataTheme.h"
#include "player/PlayerManager.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/ResManager.h"

namespace TorvelGame {

namespace {

constexpr platform::Vec2 kThumbnail{158, 281};

}  // namespace

UITipNewTheme* UITipNewTheme::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UITipNewTheme", LocalizationKey::THEME_NEW_TITLE);
    auto* tip = root->AddComponent<UITipNewTheme>();
    platform::GameObject* content = root->Find("Panel/Content");

    platform::Text* message = UIParts::AddLabel(content, "Message", {PANEL_SIZE.x - 100, 44}, {}, 30);
    // Pins the message to the top centre of the content, 650 - 100 = 550 wide.
    message->gameObject().SetRect({{PANEL_SIZE.x - 100, 44}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}});
    message->SetColor(UIParts::PANEL_INK);
    I18NManager::Instance().SetLocalizedText(*message, LocalizationKey::THEME_NEW_TIP);

    platform::GameObject* picture = platform::GameObject::CreateRect("ThemeBg", content, kThumbnail);
    picture->SetLocalPosition({0, 8});
    tip->themeBg = picture->AddComponent<platform::Image>();
    tip->themeBg->SetRaycastTarget(false);
    tip->themePicture = picture->AddComponent<DeferredSprite>();
    // The frame is 12 larger each way, 170 x 293, so it reaches 6 beyond the picture on each side.
    UIParts::AddPicture(picture, "Frame", "frame_thumbnail", kThumbnail + platform::Vec2{12, 12})->SetSliceBorder(12);

    tip->applyButton = UIParts::AddPanelButton(content, "ApplyButton", "button_green", LocalizationKey::THEME_APPLY);
    return tip;
}

void UITipNewTheme::Init() {
    UIFloatDialog::Init();
    applyButton->onClick().Add([this] { OnApplyClick(); });
}

void UITipNewTheme::Layout() {
    // The dialog is off while its panel is moved and sized, and is always active on return, even
    // when there is no panel.
    gameObject().SetActive(false);
    if (uiPanel) {
        uiPanel->SetLocalPosition(isLandscape ? platform::Vec3{4, 0} : platform::Vec3{4, 35});
        uiPanel->SetSize(PANEL_SIZE);
    }
    gameObject().SetActive(true);
}

void UITipNewTheme::Refresh() {
    // The pointer form of any_cast gives null when the data holds no DataTheme, and the picture is
    // then left as it was.
    if (const auto* theme = std::any_cast<DataTheme>(&data)) themePicture->Show([name = theme->thumbnail] { return ResManager::LoadThemeSprite(name); });
}

void UITipNewTheme::OnApplyClick() {
    if (const auto* theme = std::any_cast<DataTheme>(&data)) {
        // Selected before the message is posted, because the theme screen answers it by reading
        // the stored selection.
        PlayerManager::Instance().GetThemeList().Selected(theme->id);
        EventManager::Instance().PostMessage(MsgType::UI_Theme);
        AnalyticsSink::Current().LogEvent("Setting_Theme", std::to_string(theme->id));
    }
    // Closes in either case, also when there was no theme to apply.
    Close(true);
}

}  // namespace TorvelGame
