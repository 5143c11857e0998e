#include "app/UIFloatDialog.h"

#include "app/services/SoundManager.h"
#include "app/services/SoundRes.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace TorvelGame {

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
    isActived = false;
}

}  // namespace TorvelGame
