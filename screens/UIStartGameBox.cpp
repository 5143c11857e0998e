/*
 * Runs the start box: one shared mask, and a portrait and a landscape panel that are wired and
 * updated together so that either can be shown. Create builds the tree, Init attaches the click
 * handlers and the game-state listener, and OnDestroy takes that listener off again. Refresh
 * recomputes which buttons are usable and which badges show, while a state message updates only
 * the badges. Button presses become menu messages or dialogs, and each of them also closes the
 * box.
 */
#include "screens/UIStartGameBox.h"

#include "app/DialogAnimation.h"
#include "app/GameManager.h"
#include "app/SolutionWatch.h"
#include "app/UIManager.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "play/GameLogic.h"
#include "player/AnalyticsKey.h"
#include "player/AnalyticsSink.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "screens/UIStartGameBoxItem.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "table/ShareData.h"

namespace TorvelGame {

UIStartGameBox* UIStartGameBox::Create(platform::GameObject* parent, platform::Vec2 size) {
    platform::GameObject* root = platform::GameObject::CreateRect("UIStartGameBox", parent, size);
    root->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    auto* box = root->AddComponent<UIStartGameBox>();

    // The mask needs its own Button, because Init looks it up here to make a click outside the
    // panels close the box.
    box->maskTrans = platform::GameObject::CreateRect("Mask", root, size);
    box->maskTrans->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0.45f});
    box->maskTrans->AddComponent<platform::Button>()->SetPressedTint(platform::Color::White());

    platform::GameObject* panels = platform::GameObject::CreateRect("Box", root, size);
    // Stretched over the root but with its pivot at the bottom centre, so the height each panel
    // sets for itself counts up from the bottom edge. The open and close animation is given this
    // object by its name, "Box", so the two strings must stay equal.
    panels->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0}});
    box->itemP = UIStartGameBoxItem::Create(panels, "ItemP", false);
    box->itemL = UIStartGameBoxItem::Create(panels, "ItemL", true);
    box->SetVersions(&box->itemP->gameObject(), &box->itemL->gameObject());
    DialogAnimation::AddOpenClose(*root, "Box");
    return box;
}

// Needs both panels and the mask from Create. Each call adds another set of click handlers and
// another listener, so it must run once per box.
void UIStartGameBox::Init() {
    WireButtons(itemP);
    WireButtons(itemL);
    maskTrans->GetComponent<platform::Button>()->onClick().Add([this] { Close(true); });
    // The pair is kept so that OnDestroy can remove the listener with the same name and handler it
    // was added with.
    handlers.emplace_back(MsgType::Game_StateChange,
                          platform::MessageHandler(this, &UIStartGameBox::HandleGameStateChanged));
    EventManager::Instance().AddListener(handlers.back().first, handlers.back().second);
}

// The handlers are bound to this object, so they must be gone before it is; a later state message
// would otherwise call into a destroyed box.
void UIStartGameBox::OnDestroy() {
    for (auto& [name, handler] : handlers) EventManager::Instance().RemoveListener(name, handler);
}

// Both panels lead to the same methods, so a press acts alike in either orientation. A new button
// must be wired here once, not per panel.
void UIStartGameBox::WireButtons(UIStartGameBoxItem* item) {
    item->newGameButton->onClick().Add([this] { OnNewGame(); });
    item->replayButton->onClick().Add([this] { OnReplay(); });
    item->statisticsButton->onClick().Add([this] { OnStatistics(); });
    item->dailyButton->onClick().Add([this] { OnDaily(); });
    item->watchSolutionButton->onClick().Add([this] { OnWatchSolution(); });
}

void UIStartGameBox::OnNewGame() {
    EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
    Close(true);
}

void UIStartGameBox::OnReplay() {
    EventManager::Instance().PostMessage(MsgType::UI_Menu_Replay);
    Close(true);
}

// Closes first and then opens the statistics dialog. With no UIManager the box still closes and
// the press is still logged.
void UIStartGameBox::OnStatistics() {
    Close(true);
    if (UIManager* manager = UIManager::Instance()) manager->Show("UIStatistics");
    AnalyticsSink::Current().LogEvent(AnalyticsKey::Menu_Statistics);
}

void UIStartGameBox::OnDaily() {
    if (UIManager* manager = UIManager::Instance()) manager->Show("UIDaily");
    Close(true);
}

void UIStartGameBox::OnWatchSolution() {
    Close(true);
    EventManager::Instance().PostMessage(MsgType::UI_Menu_WatchSolution);
}

void UIStartGameBox::BeforeShow() {
    SoundManager::Instance().PlaySound(SoundRes::main_menu_slide_in);
    SetupMask();
}

// Both panels are updated, not just the visible one, so a turn of the screen never brings up stale
// buttons or badges.
void UIStartGameBox::Refresh() {
    const GameManager* game = GameManager::Instance();
    // No game manager counts as nothing to replay.
    const bool canReplay = game && game->CanReplayGame();
    const bool canWatch = SolutionWatch::CanWatch();
    for (UIStartGameBoxItem* item : {itemP, itemL}) {
        // Faded while there is no game to play again, or no solution to watch.
        for (auto [button, on] : {std::pair{item->replayButton, canReplay}, std::pair{item->watchSolutionButton, canWatch}}) {
            button->SetInteractable(on);
            // Relies on the CanvasGroup that the panel's builder puts on every button; there is no
            // null check, so a button without one would crash here.
            button->gameObject().GetComponent<platform::CanvasGroup>()->SetAlpha(on ? 1.0f : 0.45f);
        }
    }
    const GameLogic* logic = ShareData::registry().gameLogic;
    // Without a game logic the state is taken as UnStart, which shows the new game badge.
    UpdateNewGameTip(logic ? logic->GetGameState() : GameState::UnStart);
    UpdateDailyTip();
}

void UIStartGameBox::AfterClose() {
    // Runs right after this hook, so every close of the box, by any path, ends with the sound.
    SetAfterCloseCallback([this] {
        SoundManager::Instance().PlaySound(SoundRes::main_menu_slide_out);
        isActived = false;
    });
}

void UIStartGameBox::HandleGameStateChanged(const platform::Message& message) {
    // A message that carries no state leaves the new game badge as it was; the daily badge is
    // still checked again.
    if (const GameState* state = message.Data<GameState>()) UpdateNewGameTip(*state);
    UpdateDailyTip();
}

void UIStartGameBox::UpdateNewGameTip(GameState state) {
    const bool unstarted = state == GameState::UnStart;
    itemP->newGameTipGameObj->SetActive(unstarted);
    itemL->newGameTipGameObj->SetActive(unstarted);
}

void UIStartGameBox::UpdateDailyTip() {
    const std::chrono::year_month_day today = LocalTime::Today();
    // The calendar's month and day convert only to unsigned, hence the double casts. Months count
    // from one, so March is passed as 3.
    const bool solved = PlayerManager::Instance().GetDaily().Solved(
        static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
        static_cast<int>(static_cast<unsigned>(today.day())));
    platform::LogInfo(platform::Format("dailySolved : {0}", solved));
    itemP->dailyTipGameObj->SetActive(!solved);
    itemL->dailyTipGameObj->SetActive(!solved);
}

}  // namespace TorvelGame
