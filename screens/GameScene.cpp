#include "screens/GameScene.h"

#include "app/DesktopShortcuts.h"
#include "app/DesktopWindow.h"
#include "app/GameManager.h"
#include "app/SdkRatePrompt.h"
#include "app/UIGameBgItem.h"
#include "app/UIManager.h"
#include "app/UIMessageBox.h"
#include "app/UIToast.h"
#include "app/UITop.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"
#include "platform/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "play/GameController.h"
#include "play/KeyboardPlay.h"
#include "screens/LoadingScene.h"
#include "screens/ShowFPS.h"
#include "screens/UIDaily.h"
#include "screens/UIDeveloper.h"
#include "screens/UIFinishButton.h"
#include "screens/UIWatchControls.h"
#include "screens/UIGameComplete.h"
#include "screens/UILanguages.h"
#include "screens/UIMenu.h"
#include "screens/UIModelSelect.h"
#include "screens/UIOption.h"
#include "screens/UIStartGameBox.h"
#include "screens/UIStatistics.h"
#include "screens/UITheme.h"
#include "screens/UITipNewTheme.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/dialogs/UITipRate.h"
#include "sdk/startup/AdInit.h"
#include "sdk/startup/DevToolkit.h"
#include "table/ShareData.h"

namespace TorvelGame {
namespace {

// Above the game's canvas and its dialogs.
constexpr int kSdkSortingOrder = 500;

// Keeps an object covering its parent whichever way round the canvas is.
void Stretch(platform::GameObject& object) { object.SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}}); }

void DressWindow() {
    platform::Renderer* renderer = platform::Runtime::Current().renderer();
    if (!renderer || !renderer->hasWindow()) return;
    renderer->SetTitle(Velmar::LoadingScene::GAME_TITLE);
    if (platform::SpritePtr icon = platform::Runtime::Current().resources().LoadSprite("Icon/app_icon"))
        renderer->SetIcon(*icon->texture);
}

}  // namespace

GameManager* GameScene::Build() {
    DressWindow();
    using platform::GameObject;
    const platform::Vec2 screen{ShareData::RESOURCE_SCREEN_WIDTH, ShareData::RESOURCE_SCREEN_HEIGHT};
    GameObject* root = GameObject::CreateRect("GameCanvas", nullptr, screen);
    auto* canvas = root->AddComponent<platform::Canvas>();

    // Until the controller puts the theme's background in its place, after the first frame.
    GameObject* background = GameObject::CreateRect("GameBg", root, screen);
    background->SetTag(UIGameBgItem::TAG);
    auto* felt = background->AddComponent<platform::Image>();
    felt->SetColor(platform::Color::Rgb8(20, 100, 60));
    felt->SetRaycastTarget(false);

    GameObject* panel = GameObject::CreateRect("GamePanel", root, screen);
    GameController* table = GameController::CreateTable(panel, screen);
    // The dialogs' layer, over the table; the top bar keeps to the back of it.
    GameObject* dialogs = GameObject::CreateRect("UIRoot", root, screen);
    UITop* top = UITop::Create(dialogs);
    UIMenu* menu = UIMenu::Create(dialogs, screen);
    // Over the menu bar and the table, under every box and screen.
    UIFinishButton::Create(dialogs);
    UIWatchControls::Create(dialogs);
    UIStartGameBox* startBox = UIStartGameBox::Create(dialogs, screen);
    UIStatistics* statistics = UIStatistics::Create(dialogs);
    UIDaily* daily = UIDaily::Create(dialogs);
    UIOption* option = UIOption::Create(dialogs);
    UITheme* theme = UITheme::Create(dialogs);
    UILanguages* languages = UILanguages::Create(dialogs);
    UIModelSelect* modelSelect = UIModelSelect::Create(dialogs);
    UIToast* toast = UIToast::Create(dialogs);
    UIMessageBox* boxNY = UIMessageBox::Create(dialogs, UIMessageBoxStyle::NY);
    UIMessageBox* boxOK = UIMessageBox::Create(dialogs, UIMessageBoxStyle::OK);
    UIMessageBox* boxYN = UIMessageBox::Create(dialogs, UIMessageBoxStyle::YN);
    UIGameComplete* complete = UIGameComplete::Create(dialogs, screen);
    // Over the game-complete screen, which announces the themes that wins unlock.
    UITipNewTheme* tipNewTheme = UITipNewTheme::Create(dialogs);
    UIDeveloper* developer = UIDeveloper::Create(dialogs);
    auto* loading = Velmar::LoadingScene::Create(root, screen);
    if (platform::Runtime::Current().options().frameRate) ShowFPS::Create(root);

    for (GameObject* cover : {background, panel, &table->gameObject(), dialogs, &menu->gameObject(),
                              &complete->gameObject(), &loading->gameObject()})
        Stretch(*cover);
    for (const auto& layer : table->gameObject().children()) Stretch(*layer);

    auto* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    manager->SetDialogs({top, menu, option, languages, theme, tipNewTheme, toast, statistics, daily, startBox, modelSelect,
                         boxNY, boxOK, boxYN, complete, developer});

    // The SDK's own canvas, over the game's, under the ad networks' views: its dialogs and the waiting screen.
    GameObject* sdkRoot = GameObject::CreateRect("SdkCanvas", nullptr, screen);
    auto* sdkCanvas = sdkRoot->AddComponent<platform::Canvas>();
    sdkCanvas->SetSortingOrder(kSdkSortingOrder);
    GameObject::Create("AdInit")->AddComponent<TorvelSDK::AdInit>(sdkRoot);
    auto* tipRate = static_cast<TorvelSDK::UITipRate*>(TorvelSDK::UIDialog::Create(sdkRoot, "UITipRate"));
    // The developer's ad test switches, when the command line asks for them.
    if (platform::Runtime::Current().options().devToolkit) TorvelSDK::DevToolkit::Create(sdkRoot);

    GameObject* controller = GameObject::Create("GameManager");
    controller->AddComponent<DesktopShortcuts>(*table->gameObject().AddComponent<KeyboardPlay>(*table));
    // Before the game manager: the window is where the player left it when the orientation is set up.
    controller->AddComponent<DesktopWindow>();
    auto* gameManager = controller->AddComponent<GameManager>(
        GameManager::SceneParts{table, {canvas, sdkCanvas}, panel, &loading->gameObject()});
    platform::Singletons& singletons = platform::Runtime::Current().singletons();
    gameManager->UIRate = &singletons.GetOrCreate<SdkRatePrompt>([tipRate] { return std::make_unique<SdkRatePrompt>(tipRate); });
    return gameManager;
}

}  // namespace TorvelGame
