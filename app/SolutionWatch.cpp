/*
 * Plays a recorded solution on the table. RecordedSolution is the gate that CanWatch, Request and
 * Start go through: it gives parsed steps only when the table holds the catalogue's own deal.
 * Request decides whether the player is asked first, and Start checks the conditions again, deals
 * the game anew, marks it watched, stops the clock and hands the steps to the player.
 */
#include "app/SolutionWatch.h"

#include <algorithm>
#include <stdexcept>

#include "app/UIManager.h"
#include "app/UIMessageBox.h"
#include "app/UIToast.h"
#include "platform/Log.h"
#include "play/GameController.h"
#include "play/GameLogic.h"
#include "player/LevelManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "table/ShareData.h"

namespace TorvelGame {

namespace {

constexpr SolutionPlayer::Pace kPace{1.0, 0.5};

GameLogic* Logic() { return ShareData::registry().gameLogic; }

void Toast(const char* key) { UIToast::Show(I18NManager::Instance().Localize(key), 3); }

bool TableBusy() {
    const UIManager* ui = UIManager::Instance();
    // Without a UIManager no dialog counts as open.
    return !SolutionPlayer::TableFree() || (ui && ui->IsShowDialog());
}

}  // namespace

SolutionWatch::SolutionWatch(platform::GameObject* table) : table(table) {
    // Only a failed playback is announced here; the other outcomes pass without a toast.
    player.onEnd = [](SolutionPlayer::Outcome outcome, const std::string&) {
        if (outcome == SolutionPlayer::Outcome::Failed) Toast(LocalizationKey::SOLUTION_STOPPED);
    };
}

std::optional<std::vector<MoveRecord>> SolutionWatch::RecordedSolution() {
    const GameLogic* logic = Logic();
    if (!logic || logic->GetLevelCode() == 0 || logic->IsGuideLevel()) return std::nullopt;
    LevelManager& catalogue = LevelManager::Instance();
    const std::optional<Level> deal = catalogue.GetLevel(logic->GetDifficulty(), logic->GetLevelCode());
    // A restored game keeps its code; only the catalogue's own deck order is the deal the solution was found for.
    if (!deal || deal->GetCardIds() != logic->GetRandomCardIds()) return std::nullopt;
    const std::optional<std::vector<std::string>> moves = catalogue.GetSolution(logic->GetDifficulty(), deal->Code);
    if (!moves) return std::nullopt;
    std::vector<MoveRecord> steps;
    try {
        for (const std::string& text : *moves) {
            std::optional<MoveRecord> step = MoveRecord::Parse(text);
            // One unreadable step discards the whole solution, because later moves build on the
            // table that earlier ones leave.
            if (!step || step->type == MoveRecord::Unrecognised) return std::nullopt;
            steps.push_back(*step);
        }
    } catch (const std::invalid_argument& error) {
        platform::LogWarning(std::string("[Solution] the recorded solution does not read: ") + error.what());
        return std::nullopt;
    }
    return steps;
}

bool SolutionWatch::CanWatch() { return RecordedSolution().has_value(); }

void SolutionWatch::Request() {
    if (IsWatching() || TableBusy()) return;
    if (!CanWatch()) return Toast(LocalizationKey::SOLUTION_NONE);
    // CanWatch has just succeeded, so Logic() is not null here. The question is put only for a
    // game that is being played, not yet won and not itself a watched one; otherwise there is no
    // progress to ask about.
    if (Logic()->GetGameState() != GameState::Playing || Logic()->IsWin() || Logic()->IsWatched()) return Start();
    UIMessageBox::Show(UIMessageBoxStyle::YN, I18NManager::Instance().Localize(LocalizationKey::SOLUTION_CONFIRM_WATCH),
                       [this] { Start(); }, {}, true);
}

void SolutionWatch::Start() {
    std::optional<std::vector<MoveRecord>> steps = RecordedSolution();
    // The table may have changed while the question was open.
    if (IsWatching() || TableBusy() || !steps) return;
    // Steps are present only when RecordedSolution found the logic, so the pointer can be
    // dereferenced.
    GameLogic& logic = *Logic();
    // A game just dealt is at its start already.
    logic.ReplayGame();
    logic.SetWatched();
    // The clock is the player's: it stands still over a game the player only watches.
    table->GetComponent<GameController>()->StopTimer();
    player.SetSpeed(SPEEDS[0]);
    player.Start(std::move(*steps), kPace, table);
}

void SolutionWatch::Faster() {
    // Finds the first speed above the current one, which needs SPEEDS in ascending order: 1 gives
    // 2, 2 gives 4, and 4 reaches the end and wraps to 1.
    const auto* next = std::upper_bound(std::begin(SPEEDS), std::end(SPEEDS), player.Speed());
    player.SetSpeed(next == std::end(SPEEDS) ? SPEEDS[0] : *next);
}

void SolutionWatch::OnWatchedWin() { Toast(LocalizationKey::SOLUTION_PLAYED); }

}  // namespace TorvelGame
