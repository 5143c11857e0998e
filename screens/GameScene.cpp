#include "screens/GameScene.h"

#include "app/DesktopShortcuts.h"
#include "app/GameManager.h"
#include "app/UIManager.h"
#include "app/UITop.h"
#include "app/UIToast.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/LoadingScene.h"
#include "screens/UIGameComplete.h"
#include "table/GameController.h"
#include "table/ShareData.h"

namespace TorvelGame {

GameManager* GameScene::Build() {
    using platform::GameObject;
    const platform::Vec2 screen{ShareData::RESOURCE_SCREEN_WIDTH, ShareData::RESOURCE_SCREEN_HEIGHT};
    GameObject* root = GameObject::CreateRect("GameCanvas", nullptr, screen);
    auto* canvas = root->AddComponent<platform::Canvas>();

    GameObject* background = GameObject::CreateRect("GameBg", root, screen);
    background->SetTag("ThemeItem");
    auto* felt = background->AddComponent<platform::Image>();
    felt->SetColor(platform::Color::Rgb8(20, 100, 60));
    felt->SetRaycastTarget(false);

    GameObject* panel = GameObject::CreateRect("GamePanel", root, screen);
    GameController* table = GameController::CreateTable(panel, screen);
    // The dialogs' layer, over the table; the top bar keeps to the back of it.
    GameObject* dialogs = GameObject::CreateRect("UIRoot", root, screen);
    UITop* top = UITop::Create(dialogs);
    UIToast* toast = UIToast::Create(dialogs);
    UIGameComplete* complete = UIGameComplete::Create(dialogs, screen);
    auto* loading = Velmar::LoadingScene::Create(root, screen);

    auto* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    manager->SetDialogs({top, toast, complete});

    GameObject* controller = GameObject::Create("GameManager");
    controller->AddComponent<DesktopShortcuts>();
    return controller->AddComponent<GameManager>(
        GameManager::SceneParts{table, {canvas}, panel, &loading->gameObject()});
}

}  // namespace TorvelGame
