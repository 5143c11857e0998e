/*
 * Builds a bar with three texts and keeps them in step with the registered game score. Create
 * makes the objects and must run before Update, which writes through the text pointers it sets.
 * Init fetches the translated titles and subscribes to language changes; Update joins each title
 * to its figure. Both paths meet in the last shown figures: FetchTitles clears them, and Update
 * skips its work while they still match.
 */
#include "app/UITop.h"

#include "platform/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameScore.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"
#include "table/ShareData.h"

namespace TorvelGame {
namespace {

constexpr float kBarWidth = ShareData::RESOURCE_SCREEN_WIDTH;
constexpr float kBarHeight = ShareData::TOP_HEIGHT;

platform::Text* AddField(platform::GameObject* bar, const char* name, int column) {
    platform::GameObject* field = platform::GameObject::CreateRect(name, bar, {kBarWidth / 3, kBarHeight});
    // Columns 0, 1 and 2 land at minus a third of the bar's width, 0 and plus a third, so the
    // middle field sits on the bar's own origin.
    field->SetLocalPosition({(column - 1) * kBarWidth / 3, 0});
    auto* text = field->AddComponent<platform::Text>();
    text->SetFontSize(24);
    text->SetBold(true);
    text->SetAlignment(platform::TextAlign::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

UITop* UITop::Create(platform::GameObject* parent) {
    platform::GameObject* bar = platform::GameObject::CreateRect("UITop", parent, {kBarWidth, kBarHeight});
    bar->SetRect({{kBarWidth, kBarHeight}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}});
    // As wide as the screen in either orientation.
    const float shadeWidth = static_cast<float>(ShareData::GetMaxReferenceScreenSzie());
    platform::GameObject* shade = platform::GameObject::CreateRect("Shade", bar, {shadeWidth, kBarHeight});
    auto* backdrop = shade->AddComponent<platform::Image>();
    backdrop->SetSprite(ResManager::LoadUISprite("topbar_bg"));
    backdrop->SetRaycastTarget(false);
    auto* top = bar->AddComponent<UITop>();
    top->scoreText = AddField(bar, "ScoreText", 0);
    top->timeText = AddField(bar, "TimeText", 1);
    top->stepText = AddField(bar, "StepText", 2);
    return top;
}

void UITop::Init() {
    FetchTitles();
    languageListener = I18NManager::Instance().HandleLocalizationChanged([this] { FetchTitles(); });
}

void UITop::OnDestroy() {
    // The listener captures this bar, so it must not outlive it. Zero is the value before Init has
    // registered one.
    if (languageListener) I18NManager::Instance().RemoveLocalizationChanged(languageListener);
}

void UITop::FetchTitles() {
    const I18NManager& texts = I18NManager::Instance();
    scoreTitle = texts.Localize("menu.score");
    timeTitle = texts.Localize("menu.time");
    stepTitle = texts.Localize("menu.moves");
    // New titles with unchanged figures would otherwise be skipped by Update, leaving the old
    // language on screen.
    shown.reset();
}

void UITop::Update() {
    const GameScore* score = ShareData::registry().gameScore;
    // Without a registered score the texts keep what they last showed.
    if (!score) return;
    // Formatted only when a figure changes: the bar is refreshed on every frame of an animation.
    const Shown now{score->GetScore(), score->GetTime(), score->GetStep()};
    if (shown && *shown == now) return;
    shown = now;
    scoreText->SetText(platform::Format("{0} {1}", scoreTitle, now.score));
    timeText->SetText(platform::Format("{0} {1}", timeTitle, score->TimeString()));
    stepText->SetText(platform::Format("{0} {1}", stepTitle, now.step));
}

void UITop::Layout() {
    // Only landscape shifts the bar, by its own height less the table's; portrait leaves it at its
    // anchor.
    const float y = isLandscape ? ShareData::TOP_HEIGHT - ShareData::GetGameTableHeight(true) : 0;
    gameObject().SetLocalPosition({0, y});
    gameObject().SetAsFirstSibling();
}

const std::string& UITop::ScoreText() const { return scoreText->text(); }
const std::string& UITop::TimeText() const { return timeText->text(); }
const std::string& UITop::StepText() const { return stepText->text(); }

}  // namespace TorvelGame
