#include "screens/UIWatchControls.h"

#include "app/GameManager.h"
#include "app/SolutionWatch.h"
#include "app/UIParts.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/ResManager.h"

namespace TorvelGame {

namespace {

constexpr float kHeight = 96;
constexpr platform::Vec2 kButton{150, 64};
constexpr float kGap = 12;

platform::Button* AddButton(platform::GameObject* bar, const char* name, const char* sprite, float x,
                            platform::Text** label) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, bar, kButton);
    // From the strip's right end, which follows the screen's width.
    object->SetRect({kButton, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}});
    object->SetLocalPosition({x, 0});
    auto* face = object->AddComponent<platform::Image>();
    face->SetSprite(ResManager::LoadUISprite(sprite));
    face->SetSliceBorder(28);
    *label = UIParts::AddLabel(object, "Text", {kButton.x - 20, kButton.y - 16}, {0, 2}, 24);
    (*label)->SetBold(true);
    return object->AddComponent<platform::Button>();
}

}  // namespace

UIWatchControls* UIWatchControls::Create(platform::GameObject* parent) {
    platform::GameObject* root = platform::GameObject::CreateRect("UIWatchControls", parent, {0, 0});
    root->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    auto* controls = root->AddComponent<UIWatchControls>();

    // Over the menu bar, whose buttons would start other games meanwhile.
    platform::GameObject* bar = platform::GameObject::CreateRect("Bar", root, {0, kHeight});
    bar->SetRect({{0, kHeight}, {0, 0}, {1, 0}, {0.5f, 0}});
    auto* background = bar->AddComponent<platform::Image>();
    background->SetSprite(ResManager::LoadUISprite("menubar_bg"));
    controls->bar = bar;

    platform::GameObject* title = platform::GameObject::CreateRect("Title", bar, {260, kHeight - 24});
    title->SetRect({{260, kHeight - 24}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}});
    title->SetLocalPosition({20, 0});
    auto* titleText = title->AddComponent<platform::Text>();
    titleText->SetFontSize(24);
    titleText->SetBestFit(true);
    titleText->SetAlignment(platform::TextAlign::MiddleLeft);
    titleText->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(*titleText, LocalizationKey::SOLUTION_WATCHING);

    const float step = kButton.x + kGap;
    platform::Text* stopText = nullptr;
    controls->stopButton = AddButton(bar, "StopButton", "button_orange", -kGap - kButton.x / 2, &stopText);
    I18NManager::Instance().SetLocalizedText(*stopText, LocalizationKey::SOLUTION_STOP);
    controls->fasterButton =
        AddButton(bar, "FasterButton", "button_blue", -kGap - kButton.x / 2 - step, &controls->speedText);
    controls->pauseButton =
        AddButton(bar, "PauseButton", "button_green", -kGap - kButton.x / 2 - 2 * step, &controls->pauseText);
    bar->SetActive(false);
    return controls;
}

void UIWatchControls::Start() {
    watch = &GameManager::Instance()->GetSolutionWatch();
    pauseButton->onClick().Add([this] { watch->TogglePause(); });
    fasterButton->onClick().Add([this] { watch->Faster(); });
    stopButton->onClick().Add([this] { watch->Stop(); });
}

void UIWatchControls::Update() {
    if (!watch) return;
    const bool watching = watch->IsWatching();
    if (watching == shownWatching && watch->IsPaused() == shownPaused && watch->Speed() == shownSpeed) return;
    Show();
}

void UIWatchControls::Show() {
    shownWatching = watch->IsWatching();
    shownPaused = watch->IsPaused();
    shownSpeed = watch->Speed();
    bar->SetActive(shownWatching);
    I18NManager& texts = I18NManager::Instance();
    texts.SetLocalizedText(*pauseText, shownPaused ? LocalizationKey::SOLUTION_RESUME : LocalizationKey::SOLUTION_PAUSE);
    speedText->SetText(platform::Format("{0} ×{1}", texts.Localize(LocalizationKey::SOLUTION_FASTER),
                                        static_cast<int>(shownSpeed)));
}

}  // namespace TorvelGame
