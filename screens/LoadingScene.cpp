#include "screens/LoadingScene.h"

#include "app/services/EventManager.h"
#include "app/services/I18NManager.h"
#include "app/services/MsgType.h"
#include "app/services/SoundManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"

namespace Velmar {

LoadingScene* LoadingScene::Create(platform::GameObject* parent, platform::Vec2 size) {
    platform::GameObject* screen = platform::GameObject::CreateRect("UILoadingScene", parent, size);
    // Opaque and a raycast target, so that nothing behind it can be touched while it counts.
    screen->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(12, 60, 38));
    platform::GameObject* title = platform::GameObject::CreateRect("Title", screen, {600, 80});
    title->SetLocalPosition({0, 80});
    auto* titleText = title->AddComponent<platform::Text>();
    titleText->SetFontSize(40);
    titleText->SetAlignment(platform::TextAlign::MiddleCenter);
    auto* loading = screen->AddComponent<LoadingScene>();
    platform::GameObject* percent = platform::GameObject::CreateRect("TextLoading", screen, {300, 60});
    loading->textLoading = percent->AddComponent<platform::Text>();
    loading->textLoading->SetFontSize(32);
    loading->textLoading->SetAlignment(platform::TextAlign::MiddleCenter);
    return loading;
}

const std::string& LoadingScene::Percentage() const { return textLoading->text(); }

void LoadingScene::ShowPercent(int percent) { textLoading->SetText(platform::Format("{0}%", percent)); }

void LoadingScene::Start() {
    if (auto* title = gameObject().Find("Title")->GetComponent<platform::Text>())
        TorvelGame::I18NManager::Instance().SetLocalizedText(*title, "loading.title");
    platform::Runtime::Current().routines().Start(Load(), &gameObject());
}

platform::Routine LoadingScene::Load() {
    gameObject().SetActive(true);
    ShowPercent(10);
    co_await platform::NextFrame{};
    ShowPercent(15);
    co_await platform::NextFrame{};
    ShowPercent(20);
    TorvelGame::SoundManager::Instance();
    co_await platform::NextFrame{};
    for (int percent : {30, 35, 40, 45}) {
        ShowPercent(percent);
        co_await platform::NextFrame{};
    }
    ShowPercent(50);
    TorvelGame::PlayerManager::Instance();
    co_await platform::NextFrame{};
    for (int percent : {55, 60, 65, 75}) {
        ShowPercent(percent);
        co_await platform::NextFrame{};
    }
    ShowPercent(78);
    for (int progress = 80; progress < 100; ++progress) {
        ShowPercent(progress);
        co_await platform::EndOfFrame{};
    }
    platform::LogInfo("Load MainScene Complete!");
    if (TorvelGame::PlayerManager::Instance().IsFirstPlay())
        TorvelGame::EventManager::Instance().PostMessage(TorvelGame::MsgType::UI_Menu_NewGame);
    co_await platform::WaitSeconds{0.5};
    gameObject().SetActive(false);
}

}  // namespace Velmar
