/*
 * Shows a button whose look follows the state of the scene's FinishForMe, which it polls each
 * frame. Start fetches that object from GameManager, and Update moves the button when the
 * orientation turns and redraws it when the state changes. A tap posts UI_Menu_Finish and leaves
 * the work to whoever handles that message.
 */
#include "screens/UIFinishButton.h"

#include "app/GameManager.h"
#include "app/UIParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/ResManager.h"
#include "table/ShareData.h"

namespace TorvelGame {

namespace {

constexpr platform::Vec2 kSize{280, 76};
constexpr float kGap = 24;

// Above the menu bar, and in landscape above the score bar that lies on it.
float BottomFor(bool landscape) {
    return ShareData::MENU_BAR_HEIGHT + (landscape ? ShareData::TOP_HEIGHT : 0) + kGap;
}

}  // namespace

UIFinishButton* UIFinishButton::Create(platform::GameObject* parent) {
    platform::GameObject* root = platform::GameObject::CreateRect("UIFinishButton", parent, {0, 0});
    root->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    auto* finishButton = root->AddComponent<UIFinishButton>();
    platform::GameObject* object = platform::GameObject::CreateRect("FinishButton", root, kSize);
    // Anchor and pivot are both at the bottom centre, so the height from BottomFor is the distance
    // from the screen area's lower edge to the button's lower edge.
    object->SetRect({kSize, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}});
    object->SetLocalPosition({0, BottomFor(false)});
    auto* face = object->AddComponent<platform::Image>();
    face->SetSprite(ResManager::LoadUISprite("button_green"));
    face->SetSliceBorder(28);
    object->AddComponent<platform::CanvasGroup>();
    // Hidden at first, which agrees with the initial value of shown, Playing. The component sits
    // on the root and not on this object, so Update goes on running while the button is hidden.
    object->SetActive(false);
    finishButton->button = object->AddComponent<platform::Button>();
    finishButton->text = UIParts::AddLabel(object, "Text", {kSize.x - 28, kSize.y - 20}, {0, 2}, 30);
    finishButton->text->SetBold(true);
    return finishButton;
}

void UIFinishButton::Start() {
    // Keeps a pointer to the manager's own object, so GameManager must exist by now and keep that
    // object for as long as this button is updated.
    finish = &GameManager::Instance()->GetFinishForMe();
    button->onClick().Add([] { EventManager::Instance().PostMessage(MsgType::UI_Menu_Finish); });
}

void UIFinishButton::Update() {
    if (!finish) return;
    const bool landscape = GameManager::Instance()->IsLandscape();
    // Checked before the state, because the early return below would otherwise leave the button at
    // its old height when the screen turns and the state stays the same.
    if (landscape != shownLandscape) {
        shownLandscape = landscape;
        button->gameObject().SetLocalPosition({0, BottomFor(landscape)});
    }
    const FinishForMe::State state = finish->GetState();
    if (state == shown) return;
    shown = state;
    const bool visible = state != FinishForMe::State::Unavailable && state != FinishForMe::State::Playing;
    button->gameObject().SetActive(visible);
    // A tap counts in the Ready state alone; while solving, or when no finish was found, the
    // button stays visible but faded.
    button->SetInteractable(state == FinishForMe::State::Ready);
    button->gameObject().GetComponent<platform::CanvasGroup>()->SetAlpha(state == FinishForMe::State::Ready ? 1.0f : 0.7f);
    // Ready takes the last key, and so do the hidden states, where the text is not seen.
    const char* key = state == FinishForMe::State::Solving        ? LocalizationKey::SOLUTION_FINISHING
                      : state == FinishForMe::State::CannotFinish ? LocalizationKey::SOLUTION_CANNOT_FINISH
                                                                  : LocalizationKey::SOLUTION_FINISH;
    I18NManager::Instance().SetLocalizedText(*text, key);
}

}  // namespace TorvelGame
