/*
 * Keeps two UIMenuItem twins in the same state, so that either can be on view at any time. Button
 * clicks leave as messages or open a screen by name, while changes of game state and language come
 * in through listeners that Init adds and OnDestroy removes. Both twins share the one fold flag,
 * showMenu, which changes only when neither of them is still moving.
 */
#include "screens/UIMenu.h"

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickTrigger.h"
#include "play/GameLogic.h"
#include "screens/UIMenuItem.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "table/ShareData.h"
#include "table/Tools.h"

namespace TorvelGame {

UIMenu* UIMenu::Create(platform::GameObject* parent, platform::Vec2 size) {
    platform::GameObject* root = platform::GameObject::CreateRect("UIMenu", parent, size);
    auto* menu = root->AddComponent<UIMenu>();
    menu->itemP = UIMenuItem::Create(root, "ItemP", ShareData::RESOURCE_SCREEN_WIDTH);
    menu->itemL = UIMenuItem::Create(root, "ItemL", ShareData::RESOURCE_SCREEN_HEIGHT);
    menu->SetVersions(&menu->itemP->gameObject(), &menu->itemL->gameObject());
    return menu;
}

void UIMenu::Init() {
    WireButtons(itemP);
    WireButtons(itemL);
    auto on = [this](const char* name, void (UIMenu::*handler)(const platform::Message&)) {
        // The handler is stored beside its message name so that OnDestroy can pass the same one to
        // RemoveListener.
        handlers.emplace_back(name, platform::MessageHandler(this, handler));
        EventManager::Instance().AddListener(name, handlers.back().second);
    };
    on(MsgType::Game_StateChange, &UIMenu::HandleGameStateChanged);
    on(MsgType::UI_Setting_Language_Changed, &UIMenu::HandleLanguageChanged);
}

void UIMenu::OnDestroy() {
    for (auto& [name, handler] : handlers) EventManager::Instance().RemoveListener(name, handler);
}

void UIMenu::WireButtons(UIMenuItem* item) {
    item->startButton->onClick().Add([this] { OpenUnlessAutoPlay("UIStartGameBox"); });
    item->hitButton->onClick().Add([] { EventManager::Instance().PostMessage(MsgType::UI_Menu_Hit); });
    item->undoButton->onClick().Add([] { EventManager::Instance().PostMessage(MsgType::UI_Menu_Undo); });
    item->themeButton->onClick().Add([this] { OpenUnlessAutoPlay("UITheme"); });
    item->optionButton->onClick().Add([this] { OpenUnlessAutoPlay("UIOption"); });
    item->foldHandle->onClick().Add([this] { SetMenuState(!showMenu); });
}

void UIMenu::OpenUnlessAutoPlay(const char* dialogName) {
    GameManager* game = GameManager::Instance();
    // While the table plays by itself the click is dropped, not kept for later.
    if (game && game->IsAutoPlay()) return;
    if (UIManager* manager = UIManager::Instance()) manager->Show(dialogName);
}

void UIMenu::OpenDaily() { OpenUnlessAutoPlay("UIDaily"); }

void UIMenu::BeforeShow() {
    if (auto* background = Tools::GetComponentWithTag<platform::ClickTrigger>("GameBgClick")) {
        // The background is found by its tag and may already carry a handler from an earlier
        // showing. Clearing first leaves exactly one, however often the menu is shown.
        background->onClick().RemoveAll();
        // The background is not the menu's child, so a click can come after the menu has gone; the
        // weak pointer then makes it do nothing.
        background->onClick().Add([self = platform::Weak<UIMenu>(this)] {
            if (self) self->OnTouchBackground();
        });
    }
    const GameLogic* logic = ShareData::registry().gameLogic;
    // With no game logic registered the table counts as not started, and the start pointer shows.
    ShowStartAnim(logic ? logic->GetGameState() : GameState::UnStart);
}

void UIMenu::Refresh() {
    platform::LogDebug("Menu Refresh!!!");
    UpdateGameSelected();
}

void UIMenu::SetMenuState(bool show) {
    // Both twins are tested before anything changes, so that showMenu and the two bars stay in
    // step. UIMenuItem moves by a distance from where it stands, so a second fold begun halfway
    // would leave the bar off its place.
    if (itemP->isMenuAnim || itemL->isMenuAnim) return;
    showMenu = show;
    itemP->SetMenuState(show);
    itemL->SetMenuState(show);
}

void UIMenu::ShowStartAnim(GameState state) {
    itemP->ShowStartAnim(state);
    itemL->ShowStartAnim(state);
}

void UIMenu::UpdateGameSelected() {
    GameManager* game = GameManager::Instance();
    const std::string name = game ? game->GetGameSelectedName() : std::string();
    itemP->UpdateGameSelected(name);
    itemL->UpdateGameSelected(name);
}

void UIMenu::HandleGameStateChanged(const platform::Message& message) {
    // A message that carries no GameState leaves the start pointer as it is; the mode label is
    // renewed either way.
    if (const GameState* state = message.Data<GameState>()) ShowStartAnim(*state);
    UpdateGameSelected();
}

void UIMenu::HandleLanguageChanged(const platform::Message&) { UpdateGameSelected(); }

}  // namespace TorvelGame
