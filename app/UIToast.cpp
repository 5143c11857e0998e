/*
 * Shows a short message that closes by itself after a delay. The static Show sends a UDToast
 * through UIManager, and BeforeShow reads it and starts a routine that waits and then closes the
 * toast. AfterClose finally runs the record's callback.
 */
#include "app/UIToast.h"

#include "app/DialogAnimation.h"
#include "app/UIManager.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ResManager.h"

namespace TorvelGame {
namespace {

// Counted in characters, so that a cut never splits one.
std::string FirstCharacters(const std::string& text, size_t limit) {
    const std::u32string characters = platform::DecodeUtf8(text);
    // Text within the limit is returned as it came; only longer text is rebuilt from its first
    // characters.
    if (characters.size() <= limit) return text;
    std::string cut;
    for (size_t i = 0; i < limit; ++i) platform::AppendUtf8(cut, characters[i]);
    return cut;
}

}  // namespace

UIToast* UIToast::Create(platform::GameObject* parent) {
    // The name must equal the class name, because Show<UIToast> looks the dialog up by its type's
    // short name.
    platform::GameObject* toast = platform::GameObject::CreateRect("UIToast", parent, {620, 110});
    auto* panel = toast->AddComponent<platform::Image>();
    panel->SetSprite(ResManager::LoadUISprite("toast_bg"));
    panel->SetSliceBorder(36);
    // Neither the panel nor its text takes touches, so the toast does not block what lies under
    // it.
    panel->SetRaycastTarget(false);
    auto* made = toast->AddComponent<UIToast>();
    made->messageText =
        platform::GameObject::CreateRect("MessageText", toast, {590, 90})->AddComponent<platform::Text>();
    made->messageText->SetFontSize(28);
    made->messageText->SetWrap(true);
    made->messageText->SetBestFit(true);
    made->messageText->SetAlignment(platform::TextAlign::MiddleCenter);
    made->messageText->SetRaycastTarget(false);
    DialogAnimation::AddOpenClose(*toast, "");
    return made;
}

void UIToast::Show(const std::string& message, double delay, std::function<void()> callback) {
    if (UIManager* manager = UIManager::Instance())
        manager->Show<UIToast>(UDToast{message, delay, std::move(callback)});
}

void UIToast::BeforeShow() {
    // Taken now as well as after the open animation: the wait needs the delay, and the growing toast its text.
    TakeRecord();
    // The toast and delay are parameters, not captures: a coroutine copies its parameters into its
    // own frame, while captures would vanish with the lambda when BeforeShow returns.
    auto hideLater = [](UIToast* toast, double delay) -> platform::Routine {
        // Counted from BeforeShow, so the opening animation is part of the delay.
        co_await platform::WaitSeconds{delay};
        toast->Close(true);
    };
    platform::Runtime::Current().routines().Start(hideLater(this, delayHide), &gameObject());
}

void UIToast::Refresh() { TakeRecord(); }

void UIToast::TakeRecord() {
    // Data of another type, or none, leaves the previous text, delay and callback in place.
    const auto* record = std::any_cast<UDToast>(&data);
    if (!record) return;
    // A wait already running keeps the delay it was started with, so the second reading in Refresh
    // does not alter it.
    delayHide = record->delay;
    callback = record->callback;
    messageText->SetText(FirstCharacters(record->message, UIToastTextLengthLimit));
}

void UIToast::AfterClose() {
    // Runs whether the timer or the back key closed the toast; the callback may be empty.
    if (callback) callback();
}

const std::string& UIToast::MessageText() const { return messageText->text(); }

}  // namespace TorvelGame
