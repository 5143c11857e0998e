/*
 * Asks the player a question in one of three prebuilt boxes and reports the answer after the box
 * has gone. Create builds the box of a style, and the static Show packs message and callbacks into
 * a UDMessageBox that UIManager delivers to the box of the matching name. TakeRecord unpacks it
 * when the box is shown or refreshed. A pressed button goes through CloseThen, which parks its
 * callback in afterButton until AfterClose runs it.
 */
#include "app/UIMessageBox.h"

#include "app/DialogAnimation.h"
#include "app/UIManager.h"
#include "app/UIParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"

namespace TorvelGame {
namespace {

// Indexed by the value of UIMessageBoxStyle, so both must keep the same order. UIManager finds the
// boxes by these names too.
constexpr const char* kNames[] = {"UIMessageBoxOK", "UIMessageBoxYN", "UIMessageBoxNY"};

constexpr platform::Vec2 kBoxSize{600, 380};
constexpr platform::Vec2 kButtonSize{230, 84};
constexpr float kButtonY = -108;
// With buttons 230 wide, centres at -135 and 135 put the inner edges at -20 and 20, a gap of 40,
// and the outer edges at 250, which is 50 inside the 600 wide box.
constexpr float kButtonX = 135;  // either side of the middle when there are two

// Painted by the record it shows.
platform::GameObject* AddButton(platform::GameObject* box, bool confirms, const char* labelKey, float x) {
    platform::GameObject* button =
        platform::GameObject::CreateRect(confirms ? "OkButton" : "CancelButton", box, kButtonSize);
    button->SetLocalPosition({x, kButtonY});
    button->AddComponent<platform::Image>();
    button->AddComponent<platform::Button>();
    platform::Text* label = UIParts::AddLabel(button, "Label", {kButtonSize.x - 30, kButtonSize.y - 20}, {0, 3}, 32);
    label->SetBold(true);
    I18NManager::Instance().SetLocalizedText(*label, labelKey);
    return button;
}

// Gives an empty name when the button, its image or the image's sprite is missing.
std::string Look(const platform::GameObject* button) {
    const platform::Image* image = button ? button->GetComponent<platform::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->name : "";
}

}  // namespace

UIMessageBox* UIMessageBox::Create(platform::GameObject* parent, UIMessageBoxStyle style) {
    platform::GameObject* screen =
        platform::GameObject::CreateRect(kNames[static_cast<int>(style)], parent, {720, 1280});
    screen->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    // Dims and blocks the table while the box asks.
    screen->AddComponent<platform::Image>()->SetColor(platform::Color::Rgb8(0, 0, 0).WithAlpha(0.5f));
    auto* made = screen->AddComponent<UIMessageBox>();
    made->messageBoxTrans = platform::GameObject::CreateRect("MessageBox", screen, kBoxSize);
    auto* frame = made->messageBoxTrans->AddComponent<platform::Image>();
    frame->SetSprite(ResManager::LoadUISprite("panel_dialog"));
    frame->SetSliceBorder(40);
    made->contentText = UIParts::AddLabel(made->messageBoxTrans, "Content", {kBoxSize.x - 90, 190}, {}, 32);
    made->contentText->SetWrap(true);
    made->contentText->SetColor(platform::Color::Rgb8(46, 42, 36));
    made->contentText->gameObject().SetLocalPosition({0, 58});
    // The OK style leaves cancelButton null, so code that uses that button has to check for it;
    // okButton exists in all three styles.
    switch (style) {
        case UIMessageBoxStyle::OK:
            made->okButton = AddButton(made->messageBoxTrans, true, "common.ok", 0);
            break;
        case UIMessageBoxStyle::YN:
            made->okButton = AddButton(made->messageBoxTrans, true, "common.yes", -kButtonX);
            made->cancelButton = AddButton(made->messageBoxTrans, false, "common.no", kButtonX);
            break;
        case UIMessageBoxStyle::NY:
            made->cancelButton = AddButton(made->messageBoxTrans, false, "common.no", -kButtonX);
            made->okButton = AddButton(made->messageBoxTrans, true, "common.yes", kButtonX);
            break;
    }
    // Gives the buttons their pictures before the first record arrives, as AddButton sets none.
    made->Paint(false);
    DialogAnimation::AddOpenClose(*screen, made->messageBoxTrans->name());
    return made;
}

// The inviting green goes to the choice that loses nothing.
void UIMessageBox::Paint(bool destructive) {
    auto paint = [](platform::GameObject* button, const char* sprite) {
        if (button) button->GetComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite(sprite));
    };
    paint(okButton, destructive ? "button_red" : "button_green");
    // A plain question shows green and gray, a destructive one red and green; a lone OK button is
    // just green or red.
    paint(cancelButton, destructive ? "button_green" : "button_gray");
}

std::string UIMessageBox::OkLook() const { return Look(okButton); }
std::string UIMessageBox::CancelLook() const { return Look(cancelButton); }

void UIMessageBox::Show(UIMessageBoxStyle style, const std::string& message, std::function<void()> okCallback,
                        std::function<void()> cancelCallback, bool destructive) {
    // Without a started manager the request is dropped and neither callback runs.
    if (UIManager* manager = UIManager::Instance())
        manager->Show(kNames[static_cast<int>(style)],
                      UDMessageBox{message, std::move(okCallback), std::move(cancelCallback), destructive});
}

void UIMessageBox::Init() {
    // The handlers are added once and read the callback members at the moment of the press, so a
    // new record needs no new binding.
    okButton->GetComponent<platform::Button>()->onClick().Add([this] { CloseThen(okCallback); });
    if (cancelButton)
        cancelButton->GetComponent<platform::Button>()->onClick().Add([this] { CloseThen(cancelCallback); });
}

void UIMessageBox::BeforeShow() {
    // Drops a callback still parked by an earlier press, so that it cannot run when this showing
    // ends.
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
    // The pointer form of any_cast gives null for empty data or another type; the box then keeps
    // its previous message, colours and callbacks.
    const auto* record = std::any_cast<UDMessageBox>(&data);
    if (!record) return;
    contentText->SetText(record->message);
    Paint(record->destructive);
    // Copied, not moved: the record stays in data, and Refresh reads it a second time.
    okCallback = record->okCallback;
    cancelCallback = record->cancelCallback;
}

void UIMessageBox::CloseThen(const std::function<void()>& callback) {
    isActived = false;
    // Parked before Close, so AfterClose finds it however soon the closing ends. Being a copy, it
    // also does not change if a new record replaces the member.
    afterButton = callback;
    Close(true);
}

void UIMessageBox::AfterClose() {
    isActived = false;
    // Emptied before the call, so a callback that opens the box again cannot leave itself behind
    // to run twice. After the back key, or for a button given no callback, it is empty and nothing
    // runs.
    if (std::function<void()> pressed = std::exchange(afterButton, nullptr)) pressed();
}

const std::string& UIMessageBox::ContentText() const { return contentText->text(); }

}  // namespace TorvelGame
