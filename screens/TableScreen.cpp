/*
 * Runs a game on the table without the application controller. Awake builds the table for the
 * difficulty setting, connects the event, key and dump hooks, and deals last. From then on each
 * card-move message drives the clock, the win test and, on a win, the player's statistics. The
 * game objects are reached through the shared registry, not held here, so that registry has to be
 * filled before a move or an undo arrives. OnDestroy takes the hooks back, because they point at
 * this component.
 */
#include "screens/TableScreen.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "app/services/EventManager.h"
#include "app/services/GameSelected.h"
#include "app/services/MsgType.h"
#include "app/services/SoundManager.h"
#include "app/services/SoundRes.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/StateDump.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "table/GameController.h"
#include "table/GameLogic.h"
#include "table/ShareData.h"
#include "table/Spider.h"
#include "table/Zandor.h"

namespace TorvelGame {

namespace {

constexpr platform::Vec2 kReferenceScreen{float(ShareData::RESOURCE_SCREEN_WIDTH),
                                          float(ShareData::RESOURCE_SCREEN_HEIGHT)};
constexpr const char* kDumpMember = "play";

// The key under which a win is recorded. A difficulty without a case of its own counts as Medium.
GameSelected SelectedFor(int difficulty) {
    switch (difficulty) {
        case ShareData::DIFFICULTY_2:
            return GameSelected::Expert;
        case ShareData::DIFFICULTY_4:
            return GameSelected::Master;
        case ShareData::DIFFICULTY_10:
            return GameSelected::Simple;
        case ShareData::DIFFICULTY_11:
            return GameSelected::Nomal;
        default:
            return GameSelected::Medium;
    }
}

// Difficulties 10 and 11 are played by Zandor's rules, all others by Spider's; the caller owns the
// new game.
std::unique_ptr<Game> GameFor(int difficulty) {
    if (difficulty == ShareData::DIFFICULTY_10 || difficulty == ShareData::DIFFICULTY_11)
        return std::make_unique<Zandor>();
    return std::make_unique<Spider>();
}

}  // namespace

TableScreen* TableScreen::Create() {
    platform::GameObject* root = platform::GameObject::CreateRect("TableCanvas", nullptr, kReferenceScreen);
    root->AddComponent<platform::Canvas>();
    return root->AddComponent<TableScreen>();
}

// The order matters: the table size is set before the table is created, the controller gets its
// game before anything is dealt, and the listener is in place before the first move can be
// announced.
void TableScreen::Awake() {
    auto* felt =
        platform::GameObject::CreateRect("Felt", &gameObject(), kReferenceScreen)->AddComponent<platform::Image>();
    felt->SetColor(platform::Color::Rgb8(20, 100, 60));
    felt->SetRaycastTarget(false);

    ShareData::SetGameTableSize(MyOrientation::Portrait, {});
    controller_ = GameController::CreateTable(&gameObject(), kReferenceScreen);
    const int difficulty = ShareData::GetSettingDifficulty();
    controller_->Init(GameFor(difficulty), false, false);

    EventManager::Instance().AddListener(MsgType::Game_Card_Move, onCardMove_);
    auto& input = platform::Runtime::Current().input();
    undoKey_ = input.AddKeyListener("U", {}, [this] { Undo(); });
    hintKey_ = input.AddKeyListener("H", {}, [this] { controller_->Hint(); });
    // Evaluated when the dump is taken, so it reads the state of that moment. The statistics are
    // looked up by the difficulty being played, not by the setting, which may have changed since
    // the deal.
    platform::StateDump::Current().SetMember(kDumpMember, [this] {
        const GameLogic& logic = *ShareData::registry().gameLogic;
        const int played = logic.GetDifficulty();
        const PlayerManager& player = PlayerManager::Instance();
        return nlohmann::json{{"state", GameStateName(logic.GetGameState())},
                              {"clock", controller_->IsTimerRunning()},
                              {"hint", controller_->userHintOverlay() != nullptr},
                              {"autoHint", controller_->autoHintOverlay() != nullptr},
                              {"wins", player.GetSuitStatisticsWin(played)},
                              {"bestScore", player.GetSuitStatisticsBestScore(played)}};
    });

    ShareData::registry().gameLogic->NewGame(GameType::Normal, LocalTime::Today());
}

// The input and the dump are reached only while a runtime still exists, since this can also run
// during its teardown.
void TableScreen::OnDestroy() {
    EventManager::Instance().RemoveListener(MsgType::Game_Card_Move, onCardMove_);
    if (auto* runtime = platform::Runtime::CurrentOrNull()) {
        runtime->input().RemoveKeyListener(undoKey_);
        runtime->input().RemoveKeyListener(hintKey_);
        platform::StateDump::Current().RemoveMember(kDumpMember);
    }
}

// Settles the move first, then tests for the win, so that a run completed by this very move
// already counts.
void TableScreen::OnCardMove(const platform::Message&) {
    auto& registry = ShareData::registry();
    GameLogic& logic = *registry.gameLogic;
    // A message that arrives after the win ends here, which keeps one game from being entered in
    // the statistics twice.
    if (logic.IsWin()) return;
    registry.currentGame->TestAfterMove();
    controller_->StartTimer();
    logic.TestIfWon();
    if (!logic.IsWin()) return;
    // The clock stops before the score is read, so the recorded time is that of the winning move.
    controller_->StopTimer();
    controller_->StopAllHint();
    const GameScore& score = *registry.gameScore;
    PlayerManager::Instance().UpdateStatistics(SelectedFor(logic.GetDifficulty()), logic.GetDifficulty(), true,
                                               score.GetStep(), score.GetScore(), int(score.GetTime()));
}

// Hints are cleared even when the undo is then refused, either outside play, during auto-play or
// with nothing to take back.
void TableScreen::Undo() {
    auto& registry = ShareData::registry();
    controller_->StopAllHint();
    if (!registry.gameLogic->IsGamePlayStete() || controller_->IsAutoPlay()) return;
    // The score steps back only after a recorded move was really undone; otherwise the two would
    // drift apart.
    if (!registry.recordList->Undo()) return;
    registry.gameScore->Undo();
    SoundManager::Instance().PlaySound(SoundRes::undo);
}

}  // namespace TorvelGame
