#include "app/UIMessageBox.h"

#include "app/DialogAnimation.h"
#include "app/UIManager.h"
#include "app/services/I18NManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TorvelGame {
namespace {

constexpr const char* kNames[] = {"UIMessageBoxOK", "UIMessageBoxYN", "UIMessageBoxNY"};

platform::Text* AddText(platform::GameObject* parent, const char* name, platform::Vec2 size, int fontSize) {
    auto* text = platform::GameObject::CreateRect(name, parent, size)->AddComponent<platform::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(platform::TextAlign::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

platform::GameObject* AddButton(platform::GameObject* box, const char* name, const char* labelKey, float x) {
    platform::GameObject* button = platform::GameObject::CreateRect(name, box, {220, 80});
    button->SetLocalPosition({x, -110});
    button->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(40, 140, 80));
    button->AddComponent<platform::Button>();
    I18NManager::Instance().SetLocalizedText(*AddText(button, "Label", {200, 70}, 28), labelKey);
    return button;
}

}  // namespace

UIMessageBox* UIMessageBox::Create(platform::GameObject* parent, UIMessageBoxStyle style) {
    platform::GameObject* screen =
        platform::GameObject::CreateRect(kNames[static_cast<int>(style)], parent, {720, 1280});
    screen->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    // Dims and blocks the table while the box asks.
    screen->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(0, 0, 0).WithAlpha(0.5f));
    auto* made = screen->AddComponent<UIMessageBox>();
    made->messageBoxTrans = platform::GameObject::CreateRect("MessageBox", screen, {600, 360});
    made->messageBoxTrans->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(245, 245, 240));
    made->contentText = AddText(made->messageBoxTrans, "Content", {560, 200}, 28);
    made->contentText->SetColor(platform::Color::Rgb8(30, 30, 30));
    made->contentText->gameObject().SetLocalPosition({0, 60});
    switch (style) {
        case UIMessageBoxStyle::OK:
            made->okButton = AddButton(made->messageBoxTrans, "OkButton", "common.ok", 0);
            break;
        case UIMessageBoxStyle::YN:
            made->okButton = AddButton(made->messageBoxTrans, "OkButton", "common.yes", -140);
            made->cancelButton = AddButton(made->messageBoxTrans, "CancelButton", "common.no", 140);
            break;
        case UIMessageBoxStyle::NY:
            made->cancelButton = AddButton(made->messageBoxTrans, "CancelButton", "common.no", -140);
            made->okButton = AddButton(made->messageBoxTrans, "OkButton", "common.yes", 140);
            break;
    }
    DialogAnimation::AddOpenClose(*screen, made->messageBoxTrans->name());
    return made;
}

void UIMessageBox::Show(UIMessageBoxStyle style, const std::string& message, std::function<void()> okCallback,
                        std::function<void()> cancelCallback) {
    if (UIManager* manager = UIManager::Instance())
        manager->Show(kNames[static_cast<int>(style)],
                      UDMessageBox{message, std::move(okCallback), std::move(cancelCallback)});
}

void UIMessageBox::Init() {
    okButton->GetComponent<platform::Button>()->onClick().Add([this] { CloseThen(okCallback); });
    if (cancelButton)
        cancelButton->GetComponent<platform::Button>()->onClick().Add([this] { CloseThen(cancelCallback); });
}

void UIMessageBox::BeforeShow() {
    afterButton = nullptr;
    // The open animation grows the box from nothing, already showing its message.
    messageBoxTrans->SetLocalScale({0, 0, 1});
    TakeRecord();
}

void UIMessageBox::Refresh() {
    messageBoxTrans->SetLocalScale({1, 1, 1});
    TakeRecord();
}

void UIMessageBox::TakeRecord() {
    const auto* record = std::any_cast<UDMessageBox>(&data);
    if (!record) return;
    contentText->SetText(record->message);
    okCallback = record->okCallback;
    cancelCallback = record->cancelCallback;
}

void UIMessageBox::CloseThen(const std::function<void()>& callback) {
    isActived = false;
    afterButton = callback;
    Close(true);
}

void UIMessageBox::AfterClose() {
    isActived = false;
    if (std::function<void()> pressed = std::exchange(afterButton, nullptr)) pressed();
}

const std::string& UIMessageBox::ContentText() const { return contentText->text(); }

}  // namespace TorvelGame
