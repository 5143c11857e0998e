#include "screens/UIMenuItem.h"

#include "app/services/I18NManager.h"
#include "app/services/ResManager.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TorvelGame {

namespace {

constexpr float kBarHeight = 112;
constexpr float kIconSize = 56;

platform::Text* AddLabel(platform::GameObject* parent, platform::Vec2 size, platform::Vec3 at, int fontSize) {
    platform::GameObject* object = platform::GameObject::CreateRect("Text", parent, size);
    object->SetLocalPosition(at);
    auto* text = object->AddComponent<platform::Text>();
    text->SetFontSize(fontSize);
    text->SetBestFit(true);
    text->SetRaycastTarget(false);
    return text;
}

platform::Button* AddBarButton(platform::GameObject* bar, const char* name, const char* icon, const char* key,
                               float x, float width) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, bar, {width, kBarHeight});
    object->SetLocalPosition({x, 0});
    auto* hitArea = object->AddComponent<platform::Image>();
    hitArea->SetColor(platform::Color::Clear());
    auto* button = object->AddComponent<platform::Button>();
    platform::GameObject* iconObject = platform::GameObject::CreateRect("Icon", object, {kIconSize, kIconSize});
    iconObject->SetLocalPosition({0, 14});
    auto* image = iconObject->AddComponent<platform::Image>();
    image->SetSprite(ResManager::LoadUISprite(icon));
    image->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(*AddLabel(object, {width - 8, 30}, {0, -36}, 20), key);
    return button;
}

}  // namespace

UIMenuItem* UIMenuItem::Create(platform::GameObject* parent, const char* name, float width) {
    platform::GameObject* root = platform::GameObject::CreateRect(name, parent, {width, kBarHeight});
    root->SetRect({{width, kBarHeight}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}});
    auto* item = root->AddComponent<UIMenuItem>();

    item->menuBox = platform::GameObject::CreateRect("MenuBox", root, {width, kBarHeight});
    item->menuBox->SetLocalPosition({0, 0});
    auto* bar = item->menuBox->AddComponent<platform::Image>();
    bar->SetSprite(ResManager::LoadUISprite("menubar_bg"));
    const float slot = width / 5;
    auto x = [&](int index) { return -width / 2 + slot * (index + 0.5f); };
    item->startButton = AddBarButton(item->menuBox, "StartButton", "icon_newgame", "menu.start", x(0), slot);
    item->hitButton = AddBarButton(item->menuBox, "HitButton", "icon_hint", "menu.hint", x(1), slot);
    item->undoButton = AddBarButton(item->menuBox, "UndoButton", "icon_undo", "menu.undo", x(2), slot);
    item->themeButton = AddBarButton(item->menuBox, "ThemeButton", "icon_theme", "menu.theme", x(3), slot);
    item->optionButton = AddBarButton(item->menuBox, "OptionButton", "icon_options", "menu.options", x(4), slot);

    item->menuGameSelected = platform::GameObject::CreateRect("MenuGameSelected", root, {260, 40});
    item->menuGameSelected->SetLocalPosition({0, kBarHeight / 2 + 28});
    auto* labelBack = item->menuGameSelected->AddComponent<platform::Image>();
    labelBack->SetColor({0, 0, 0, 0.35f});
    labelBack->SetRaycastTarget(false);
    item->gameSelectedText = AddLabel(item->menuGameSelected, {248, 36}, {0, 0}, 22);

    item->arrowImage = platform::GameObject::CreateRect("Arrow", root, {48, 48});
    item->arrowImage->SetLocalPosition({width / 2 - 40, kBarHeight / 2 + 28});
    item->arrowImage->SetLocalRotation(180);
    auto* arrow = item->arrowImage->AddComponent<platform::Image>();
    arrow->SetSprite(ResManager::LoadUISprite("arrow_down"));
    arrow->SetRaycastTarget(false);

    item->startTip = platform::GameObject::CreateRect("StartTip", item->startButton->gameObject().parent(), {48, 48});
    item->startTip->SetLocalPosition({x(0), kBarHeight / 2 + 36});
    item->startTip->SetLocalRotation(180);  // points down at the start button
    platform::GameObject* pointer = platform::GameObject::CreateRect("Pointer", item->startTip, {48, 48});
    auto* pointerImage = pointer->AddComponent<platform::Image>();
    pointerImage->SetSprite(ResManager::LoadUISprite("arrow_down"));
    pointerImage->SetRaycastTarget(false);
    item->startAnim = item->startTip->AddComponent<platform::Animator>();
    item->startAnim->AddClip(platform::AnimationClip(START_ANIM, 0.8, true)
                                 .Track("Pointer", platform::AnimatedProperty::LocalPosition,
                                        {{0, platform::Vec3{0, 0}, platform::Ease::InOutSine},
                                         {0.4, platform::Vec3{0, 14}, platform::Ease::InOutSine},
                                         {0.8, platform::Vec3{0, 0}}}));
    return item;
}

void UIMenuItem::SetMenuState(bool show) {
    isMenuAnim = true;
    const float sign = show ? 1.0f : -1.0f;
    auto shifted = [](platform::GameObject* object, platform::Vec3 by) { return object->localPosition() + by; };
    platform::Sequence::Create()
        .Append(platform::Tween::MoveLocal(arrowImage, shifted(arrowImage, {0, sign * ARROW_SHIFT}), FOLD_SECONDS))
        .Join(platform::Tween::RotateZ(arrowImage, show ? 180.0f : -360.0f, FOLD_SECONDS))
        .Join(platform::Tween::MoveLocal(menuBox, shifted(menuBox, {0, sign * BAR_SHIFT}), FOLD_SECONDS))
        .Join(platform::Tween::MoveLocal(menuGameSelected, shifted(menuGameSelected, {sign * LABEL_SHIFT, 0}),
                                         FOLD_SECONDS))
        // The bar may be gone by the end of the fold (scene rebuilt); the sequence outlives it.
        .AppendCallback([self = platform::Weak<UIMenuItem>(this)] {
            if (self) self->isMenuAnim = false;
        });
}

void UIMenuItem::ShowStartAnim(GameState state) {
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
    if (!name.empty()) gameSelectedText->SetText(name);
}

}  // namespace TorvelGame
