#include "app/SceneOrientation.h"

#include <string>

#include "app/TableTheme.h"
#include "app/UIManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"
#include "play/GameController.h"
#include "sdk/ads/AdSdk.h"
#include "services/EventManager.h"
#include "services/Messenger.h"
#include "services/MsgType.h"
#include "services/SettingManager.h"
#include "table/ShareData.h"

namespace TorvelGame {
namespace {

// The layout routine of an orientation change; one at a time.
constexpr const char* kOrientationLayout = "orientationLayout";

}  // namespace

SceneOrientation::SceneOrientation(Parts parts)
    : gameController(parts.gameController),
      canvasList(std::move(parts.canvasList)),
      panelTrans(parts.panelTrans),
      theme(parts.theme),
      showBanner(std::move(parts.showBanner)) {}

void SceneOrientation::SetupOrientation(platform::GameObject& layoutOwner) {
    owner = &layoutOwner;
    myOrientation = ScreenShape::StartOrientation();
    platform::LogInfo(std::string("myOrientation : ") + OrientationName(myOrientation));
    ScreenShape::Force(myOrientation);
    if (UIManager* ui = UIManager::Instance()) ui->ChangeUIOrientation(IsLandscape());
    MeasureSurface();
}

void SceneOrientation::ChangeOrientationOnSetting(MyOrientation value) {
    if (value == MyOrientation::Auto) return;
    ScreenShape::Force(value);
    ChangeOrientation(value);
}

void SceneOrientation::ChangeOrientation(MyOrientation value) {
    // The orientation in force is laid out already.
    if (value == myOrientation) return;
    myOrientation = value;
    // The background's other picture decodes while the layout waits for its physics steps.
    theme->PrepareOrientation(IsLandscape());
    StartLayout(value);
}

void SceneOrientation::StartLayout(MyOrientation orientation) {
    platform::Scheduler& routines = platform::Runtime::Current().routines();
    // A change that comes while the last one is under way replaces it.
    routines.StopTag(kOrientationLayout);
    routines.Start(orientation == MyOrientation::Landscape ? DoChangeLandscapeLayout() : DoChangePortraitLayout(),
                   owner, kOrientationLayout);
}

void SceneOrientation::FollowWindowShape() {
    if (platform::Runtime::Current().routines().IsTagRunning(kOrientationLayout)) return;
    switch (screenShape.Follow(myOrientation)) {
        case ScreenShape::Need::Nothing:
            return;
        case ScreenShape::Need::Layout:
            StartLayout(myOrientation);
            return;
        case ScreenShape::Need::Turn: {
            // A window the player turned is the other orientation chosen, as in the options.
            const MyOrientation other = IsLandscape() ? MyOrientation::Portrait : MyOrientation::Landscape;
            SettingManager::Instance().SetScreenOrientation(other);
            EventManager::Instance().PostMessageData(MsgType::UI_Setting_Orientation_Changed, static_cast<int>(other));
            return;
        }
    }
}

platform::Routine SceneOrientation::DoChangeLandscapeLayout() {
    co_await platform::FixedStep{};
    MeasureSurface();
    if (UIManager* ui = UIManager::Instance()) ui->ChangeUIOrientation(true);
    gameController->ChangeLandscapeLayout();
    showBanner(MyOrientation::Landscape);
    TorvelSDK::Messenger::Broadcast(MsgType::UI_LAYOUT_CHANGED, MyOrientation::Landscape);
    co_await platform::FixedStep{};
    theme->UpdateThemeOrientation(true);
    if (TorvelSDK::AdSdk* sdk = TorvelSDK::AdSdk::Instance()) sdk->SetUIMoreState(true);
}

platform::Routine SceneOrientation::DoChangePortraitLayout() {
    co_await platform::FixedStep{};
    MeasureSurface();
    if (UIManager* ui = UIManager::Instance()) ui->ChangeUIOrientation(false);
    gameController->ChangePortraitLayout();
    co_await platform::FixedStep{};
    showBanner(MyOrientation::Portrait);
    TorvelSDK::Messenger::Broadcast(MsgType::UI_LAYOUT_CHANGED, MyOrientation::Portrait);
    theme->UpdateThemeOrientation(false);
    if (TorvelSDK::AdSdk* sdk = TorvelSDK::AdSdk::Instance()) sdk->SetUIMoreState(false);
}

void SceneOrientation::MeasureSurface() {
    screenShape.Measured();
    UpdateReferenceResolution();
    // The table's margins (the menu bar's strip) are given in the terms of the orientation: measured again.
    SetupGameTableSize(true);
}

void SceneOrientation::UpdateReferenceResolution() {
    const float width = static_cast<float>(ShareData::GetReferenceScreenWidth());
    const float height = static_cast<float>(ShareData::GetReferenceScreenHeight());
    const platform::Vec2 size = IsLandscape() ? platform::Vec2{height, width} : platform::Vec2{width, height};
    for (platform::Canvas* canvas : canvasList) canvas->SetReferenceResolution(size);
}

void SceneOrientation::SetupGameTableSize(bool updateTableSize) {
    // A desktop window has no safe area; the table stops above the menu bar so that the bar never covers a pile.
    const RectOffset offset{0, 0, 0, ShareData::MENU_BAR_HEIGHT};
    platform::LogInfo(
        platform::Format("offset : {0} {1} {2} {3}", offset.left, offset.right, offset.top, offset.bottom));
    const auto horizontal = static_cast<float>(offset.left + offset.right);
    const auto vertical = static_cast<float>(offset.top + offset.bottom);
    if (panelTrans) {
        panelTrans->SetRect({{-horizontal, -vertical}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
        panelTrans->SetLocalPosition({(offset.left - offset.right) / 2.0f, (offset.bottom - offset.top) / 2.0f});
    }
    if (updateTableSize) ShareData::SetGameTableSize(myOrientation, offset);
}

}  // namespace TorvelGame
