#include "screens/LoadingScene.h"

#include <algorithm>

#include "app/DeferredSprite.h"
#include "app/UIParts.h"
#include "app/UIToast.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/ResManager.h"
#include "services/SoundManager.h"

namespace Velmar {

namespace {

constexpr float kBarHeight = 24;
// Its own small atlas: the first frame then waits for no picture of the other screens.
constexpr const char* kPictures = TorvelGame::ResManager::LOADING_FOLDER;
// The bar pictures' rounded ends, which must not stretch with the bar.
constexpr float kBarEnds = 12;
// Long enough to read a sentence that matters.
constexpr double kSetAsideToastSeconds = 5;

// A picture of the loading screen's atlas, let go while the screen is hidden: it shows once a session.
platform::Image* AddPicture(platform::GameObject* parent, const char* name, const char* sprite, platform::Vec2 size,
                            platform::Vec3 at) {
    platform::Image* image = TorvelGame::UIParts::AddPicture(parent, name, sprite, size, at, kPictures);
    image->gameObject().AddComponent<TorvelGame::DeferredSprite>()->Show([sprite] { return TorvelGame::ResManager::LoadAtlasSprite(kPictures, sprite); });
    return image;
}

}  // namespace

LoadingScene* LoadingScene::Create(platform::GameObject* parent, platform::Vec2 size) {
    platform::GameObject* screen = platform::GameObject::CreateRect("UILoadingScene", parent, size);
    // Opaque and a raycast target, so that nothing behind it can be touched while it counts; its colour
    // shows only where the backdrop is missing.
    screen->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(12, 60, 38));
    auto* loading = screen->AddComponent<LoadingScene>();
    // A small smooth picture stretched over the screen, whichever way round: the first frame waits for no
    // full-size background. The player's theme is not known before the player data is read anyway.
    platform::GameObject& backdrop =
        AddPicture(screen, "Backdrop", "backdrop", size, {})->gameObject();
    backdrop.SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});

    // Centred and small enough for the short side of a landscape screen.
    platform::GameObject* content = platform::GameObject::CreateRect("Content", screen, {BAR_WIDTH, 560});
    AddPicture(content, "Cards", "loading_logo", {300, 240}, {0, 150});
    platform::Text* title = TorvelGame::UIParts::AddLabel(content, "Title", {BAR_WIDTH + 120, 80}, {0, -20}, 54,
                                                          platform::TextAlign::MiddleCenter);
    title->SetText(GAME_TITLE);
    title->SetBold(true);

    platform::GameObject* bar =
        &AddPicture(content, "ProgressBar", "progress_bg", {BAR_WIDTH, kBarHeight}, {0, -120})->gameObject();
    bar->GetComponent<platform::Image>()->SetSliceBorder(kBarEnds);
    loading->barFill = &AddPicture(bar, "Fill", "progress_fill", {0, 0}, {})->gameObject();
    loading->barFill->GetComponent<platform::Image>()->SetSliceBorder(kBarEnds);

    TorvelGame::UIParts::AddLabel(content, "TextStatus", {BAR_WIDTH, 40}, {0, -165}, 26,
                                  platform::TextAlign::MiddleLeft);
    loading->textLoading = TorvelGame::UIParts::AddLabel(content, "TextLoading", {BAR_WIDTH, 40}, {0, -165}, 26,
                                                         platform::TextAlign::MiddleRight);
    return loading;
}

const std::string& LoadingScene::Percentage() const { return textLoading->text(); }

float LoadingScene::BarFill() const { return barFill->RectSize().x; }

void LoadingScene::ShowPercent(int percent) {
    textLoading->SetText(platform::Format("{0}%", percent));
    // Grows from the bar's left end; never narrower than its two rounded ends.
    const float width = std::max(2 * kBarEnds, BAR_WIDTH * static_cast<float>(percent) / 100);
    barFill->SetRect({{width, 0}, {0, 0}, {0, 1}, {0, 0.5f}});
}

void LoadingScene::Start() {
    if (auto* status = gameObject().Find("Content/TextStatus")->GetComponent<platform::Text>())
        TorvelGame::I18NManager::Instance().SetLocalizedText(*status, "loading.title");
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
    // Said once, as the table appears: the next start finds the fresh store readable.
    if (!platform::Runtime::Current().prefs().movedAsideTo().empty())
        TorvelGame::UIToast::Show(
            TorvelGame::I18NManager::Instance().Localize(TorvelGame::LocalizationKey::LOADING_DATA_SET_ASIDE),
            kSetAsideToastSeconds);
    gameObject().SetActive(false);
}

}  // namespace Velmar
