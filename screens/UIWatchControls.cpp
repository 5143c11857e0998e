#include "screens/UIWatchControls.h"

#include "app/GameManager.h"
#include "app/SolutionWatch.h"
#include "app/UIParts.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/ResManager.h"
#include "table/ShareData.h"

namespace TorvelGame {

namespace {

// As tall as the menu bar, which it covers whole: in landscape the score bar just above it stays in sight.
constexpr float kHeight = ShareData::MENU_BAR_HEIGHT;
constexpr float kButtonHeight = 60, kGap = 12;
// The speed's label ("Faster ×2") is the longest.
constexpr float kButtonWidth = 150, kFasterWidth = 186;
// Opaque, so that the menu bar's buttons do not show through; the menu bar's own shade over the felt.
const platform::Color kShade = platform::Color::Rgb8(6, 26, 20);

// A button whose right edge lies `right` from the strip's right end, which follows the screen's width.
platform::Button* AddButton(platform::GameObject* bar, const char* name, const char* sprite, float width, float right,
                            platform::Text** label) {
    const platform::Vec2 size{width, kButtonHeight};
    platform::GameObject* object = platform::GameObject::CreateRect(name, bar, size);
    object->SetRect({size, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}});
    object->SetLocalPosition({-right, 0});
    auto* face = object->AddComponent<platform::Image>();
    face->SetSprite(ResManager::LoadUISprite(sprite));
    face->SetSliceBorder(28);
    // A long label goes on two lines before it shrinks far.
    *label = UIParts::AddLabel(object, "Text", {width - 20, kButtonHeight - 12}, {0, 2}, 24);
    (*label)->SetBold(true);
    (*label)->SetWrap(true);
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
    bar->AddComponent<platform::Image>()->SetColor(kShade);
    controls->bar = bar;

    platform::Text* stopText = nullptr;
    float right = kGap;
    controls->stopButton = AddButton(bar, "StopButton", "button_orange", kButtonWidth, right, &stopText);
    I18NManager::Instance().SetLocalizedText(*stopText, LocalizationKey::SOLUTION_STOP);
    right += kButtonWidth + kGap;
    controls->fasterButton = AddButton(bar, "FasterButton", "button_blue", kFasterWidth, right, &controls->speedText);
    right += kFasterWidth + kGap;
    controls->pauseButton = AddButton(bar, "PauseButton", "button_green", kButtonWidth, right, &controls->pauseText);
    right += kButtonWidth + kGap;

    // The title takes what the buttons leave, on two lines where one is too short.
    constexpr float kLeft = 16;
    platform::GameObject* title = platform::GameObject::CreateRect("Title", bar, {0, 0});
    title->SetRect({{-kLeft - right, kHeight - 12}, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}});
    title->SetLocalPosition({kLeft, 0});
    auto* titleText = title->AddComponent<platform::Text>();
    titleText->SetFontSize(24);
    titleText->SetBestFit(true);
    titleText->SetWrap(true);
    titleText->SetAlignment(platform::TextAlign::MiddleLeft);
    titleText->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(*titleText, LocalizationKey::SOLUTION_WATCHING);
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
    if (watch->IsWatching() != shownWatching) {
        shownWatching = watch->IsWatching();
        bar->SetActive(shownWatching);
        // Worked by keys as a box is while it shows; opened once, so that a press keeps the focus where it is.
        platform::KeyboardNavigation& keys = platform::Runtime::Current().input().navigation();
        if (shownWatching) {
            keys.Open(*bar);
        } else {
            keys.Close(*bar);
        }
    }
    shownPaused = watch->IsPaused();
    shownSpeed = watch->Speed();
    I18NManager& texts = I18NManager::Instance();
    texts.SetLocalizedText(*pauseText, shownPaused ? LocalizationKey::SOLUTION_RESUME : LocalizationKey::SOLUTION_PAUSE);
    speedText->SetText(platform::Format("{0} ×{1}", texts.Localize(LocalizationKey::SOLUTION_FASTER),
                                        static_cast<int>(shownSpeed)));
}

}  // namespace TorvelGame
