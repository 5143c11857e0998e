/*
 * Lays out one bar from its width and slides its parts. The bar with its buttons and start pointer
 * sits in menuBox, while the mode label and the fold handle hang from the root: the fold sends the
 * box down and the label to the left, and the handle stays. SetMenuState works by relative moves
 * and raises isMenuAnim for their duration, so its caller has to wait for that flag and alternate
 * the two directions. ShowStartAnim and UpdateGameSelected touch neither and can run during a
 * fold.
 */
#include "screens/UIMenuItem.h"

#include "app/UIParts.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"
#include "table/ShareData.h"

namespace TorvelGame {

namespace {

constexpr float kBarHeight = ShareData::MENU_BAR_HEIGHT;
constexpr float kIconSize = 36;
constexpr float kArrowSize = 40;

// A transparent hit area over the whole slot, so that a tap between icon and label still counts.
platform::Button* AddSlotButton(platform::GameObject* parent, const char* name, float x, float width) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, parent, {width, kBarHeight});
    object->SetLocalPosition({x, 0});
    object->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
    return object->AddComponent<platform::Button>();
}

platform::Button* AddBarButton(platform::GameObject* bar, const char* name, const char* icon, const char* key, float x,
                               float width) {
    platform::Button* button = AddSlotButton(bar, name, x, width);
    platform::GameObject* iconObject =
        platform::GameObject::CreateRect("Icon", &button->gameObject(), {kIconSize, kIconSize});
    iconObject->SetLocalPosition({0, 10});
    auto* image = iconObject->AddComponent<platform::Image>();
    image->SetSprite(ResManager::LoadUISprite(icon));
    // The icon lets taps through to the slot's hit area beneath it.
    image->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(
        *UIParts::AddLabel(&button->gameObject(), "Text", {width - 8, 22}, {0, -23}, 17), key);
    return button;
}

}  // namespace

// The strip below the table, left to right: the mode label, the five buttons, the fold arrow. The start
// pointer bobs above the start button, over the table, only until the game starts.
UIMenuItem* UIMenuItem::Create(platform::GameObject* parent, const char* name, float width) {
    platform::GameObject* root = platform::GameObject::CreateRect(name, parent, {width, kBarHeight});
    // The strip spans the screen however wide it is; the buttons keep to the middle `width`.
    root->SetRect({{0, kBarHeight}, {0, 0}, {1, 0}, {0.5f, 0}});
    auto* item = root->AddComponent<UIMenuItem>();
    const float left = -width / 2;
    const float labelWidth = width * 0.2f;
    // The label takes a fifth of the width, the arrow 40, and the five buttons share the rest. A
    // width of 1000 gives a label of 200 and slots of (1000 - 200 - 40) / 5 = 152. The button
    // centres then run from x(0) = -500 + 200 + 76 = -224 to x(4) = 384, whose slot ends at 460,
    // just where the fold handle begins.
    const float slot = (width - labelWidth - kArrowSize) / 5;

    item->menuBox = platform::GameObject::CreateRect("MenuBox", root, {width, kBarHeight});
    item->menuBox->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    item->menuBox->AddComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite("menubar_bg"));
    auto x = [&](int index) { return left + labelWidth + slot * (index + 0.5f); };
    item->startButton = AddBarButton(item->menuBox, "StartButton", "icon_newgame", "menu.start", x(0), slot);
    item->hitButton = AddBarButton(item->menuBox, "HitButton", "icon_hint", "menu.hint", x(1), slot);
    item->undoButton = AddBarButton(item->menuBox, "UndoButton", "icon_undo", "menu.undo", x(2), slot);
    item->themeButton = AddBarButton(item->menuBox, "ThemeButton", "icon_theme", "menu.theme", x(3), slot);
    item->optionButton = AddBarButton(item->menuBox, "OptionButton", "icon_options", "menu.options", x(4), slot);

    // The label is a child of the root, not of menuBox, so that it can leave sideways while the
    // bar goes down.
    item->menuGameSelected = platform::GameObject::CreateRect("MenuGameSelected", root, {labelWidth, kBarHeight});
    item->menuGameSelected->SetLocalPosition({left + labelWidth / 2, 0});
    platform::GameObject* chip =
        platform::GameObject::CreateRect("Chip", item->menuGameSelected, {labelWidth - 16, kBarHeight - 28});
    auto* chipImage = chip->AddComponent<platform::Image>();
    chipImage->SetColor({1, 1, 1, 0.12f});
    chipImage->SetRaycastTarget(false);
    item->gameSelectedText = UIParts::AddLabel(chip, "Text", {labelWidth - 28, kBarHeight - 36}, {}, 20);

    // A piece of the bar's own background, so that it reads as the bar's tab once the rest has gone.
    item->foldHandle = AddSlotButton(root, "FoldHandle", width / 2 - kArrowSize / 2, kArrowSize);
    // AddSlotButton made this image clear; here it gets a sprite and full white, without which the
    // sprite would stay invisible.
    auto* tab = item->foldHandle->gameObject().GetComponent<platform::Image>();
    tab->SetSprite(ResManager::LoadUISprite("menubar_bg"));
    tab->SetColor(platform::Color::White());
    item->arrowImage =
        platform::GameObject::CreateRect("Arrow", &item->foldHandle->gameObject(), {kArrowSize, kArrowSize});
    // The bar starts unfolded, and 180 is also the angle an unfold ends on in SetMenuState; the
    // two have to agree.
    item->arrowImage->SetLocalRotation(180);
    auto* arrow = item->arrowImage->AddComponent<platform::Image>();
    arrow->SetSprite(ResManager::LoadUISprite("arrow_down"));
    arrow->SetRaycastTarget(false);

    item->startTip = platform::GameObject::CreateRect("StartTip", item->menuBox, {40, 40});
    // The tip is 40 high and its centre lies 26 above the bar's top edge, which leaves 6 between
    // them. As a child of menuBox it goes away with the bar.
    item->startTip->SetLocalPosition({x(0), kBarHeight / 2 + 26});
    item->startTip->SetLocalRotation(180);  // points down at the start button
    platform::GameObject* pointer = platform::GameObject::CreateRect("Pointer", item->startTip, {40, 40});
    auto* pointerImage = pointer->AddComponent<platform::Image>();
    pointerImage->SetSprite(ResManager::LoadUISprite("arrow_down"));
    pointerImage->SetRaycastTarget(false);
    item->startAnim = item->startTip->AddComponent<platform::Animator>();
    // The clip moves the inner Pointer, so its keys start from zero and leave the place and turn
    // of StartTip alone. StartTip is turned by 180, so the 14 upward in the key is 14 downward on
    // the screen, towards the button. The first and last keys are equal, so that a repeat shows no
    // jump.
    item->startAnim->AddClip(platform::AnimationClip(START_ANIM, 0.8, true)
                                 .Track("Pointer", platform::AnimatedProperty::LocalPosition,
                                        {{0, platform::Vec3{0, 0}, platform::Ease::InOutSine},
                                         {0.4, platform::Vec3{0, 14}, platform::Ease::InOutSine},
                                         {0.8, platform::Vec3{0, 0}}}));
    return item;
}

// Both targets are reckoned from the present positions: a fold takes menuBox from y 0 to -400, and
// the unfold adds 400 to bring it back to 0. Two folds in a row would end at -800, and a call
// during a fold would start from a point in between. UIMenu tests isMenuAnim before it calls.
void UIMenuItem::SetMenuState(bool show) {
    isMenuAnim = true;
    const float sign = show ? 1.0f : -1.0f;
    auto shifted = [](platform::GameObject* object, platform::Vec3 by) { return object->localPosition() + by; };
    platform::Sequence::Create()
        .Append(platform::Tween::RotateZ(arrowImage, show ? 180.0f : -360.0f, FOLD_SECONDS))
        .Join(platform::Tween::MoveLocal(menuBox, shifted(menuBox, {0, sign * BAR_SHIFT}), FOLD_SECONDS))
        .Join(platform::Tween::MoveLocal(menuGameSelected, shifted(menuGameSelected, {sign * LABEL_SHIFT, 0}),
                                         FOLD_SECONDS))
        // The bar may be gone by the end of the fold (scene rebuilt); the sequence outlives it.
        .AppendCallback([self = platform::Weak<UIMenuItem>(this)] {
            if (self) self->isMenuAnim = false;
        });
}

void UIMenuItem::ShowStartAnim(GameState state) {
    // Rewinding in either case makes the next bobbing begin at the first key, not where the last
    // one broke off.
    startAnim->Rewind();
    const bool unstarted = state == GameState::UnStart;
    if (unstarted) {
        startAnim->Play(START_ANIM);
    } else {
        startAnim->Stop();
    }
    startTip->SetActive(unstarted);
}

void UIMenuItem::UpdateGameSelected(const std::string& name) {
    menuGameSelected->SetActive(!name.empty());
    // Under an empty name the old text stays in place, hidden with its holder.
    if (!name.empty()) gameSelectedText->SetText(name);
}

}  // namespace TorvelGame
