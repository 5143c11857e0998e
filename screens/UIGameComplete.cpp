#include "screens/UIGameComplete.h"

#include "app/UDGameScore.h"
#include "app/services/EventManager.h"
#include "app/services/I18NManager.h"
#include "app/services/MsgType.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TorvelGame {
namespace {

platform::Text* AddText(platform::GameObject* parent, const char* name, platform::Vec2 size, float y, int fontSize) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition({0, y});
    auto* text = object->AddComponent<platform::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(platform::TextAlign::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

UIGameComplete* UIGameComplete::Create(platform::GameObject* parent, platform::Vec2 size) {
    platform::GameObject* screen = platform::GameObject::CreateRect("UIGameComplete", parent, size);
    // Covers the table so that it cannot be played behind the result.
    screen->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(0, 0, 0).WithAlpha(0.6f));
    auto* dialog = screen->AddComponent<UIGameComplete>();
    dialog->titleText = AddText(screen, "Title", {640, 90}, 220, 48);
    dialog->resultText = AddText(screen, "Result", {640, 260}, 20, 30);
    platform::GameObject* button = platform::GameObject::CreateRect("NextButton", screen, {320, 90});
    button->SetLocalPosition({0, -220});
    button->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(40, 140, 80));
    button->AddComponent<platform::Button>();
    dialog->nextText = AddText(button, "Label", {300, 80}, 0, 30);
    return dialog;
}

void UIGameComplete::Init() {
    const I18NManager& texts = I18NManager::Instance();
    texts.SetLocalizedText(*titleText, "complete.title");
    texts.SetLocalizedText(*nextText, "complete.nextLevel");
    gameObject().Find("NextButton")->GetComponent<platform::Button>()->onClick().Add([this] { OnNextGame(); });
}

void UIGameComplete::Refresh() {
    const auto* record = std::any_cast<UDGameScore>(&data);
    if (!record) return;
    const I18NManager& texts = I18NManager::Instance();
    resultText->SetText(platform::Format(
        "{0} {1}\n{2} {3}\n{4} {5}\n{6} {7}", texts.Localize("menu.score"), record->score, texts.Localize("menu.moves"),
        record->steps, texts.Localize("menu.time"), record->time, texts.Localize("complete.today"), record->today));
}

void UIGameComplete::OnNextGame() {
    Close(true);
    EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
}

const std::string& UIGameComplete::ResultText() const { return resultText->text(); }

}  // namespace TorvelGame
