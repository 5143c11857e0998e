/*
 * Drives a list of solution steps over the live table from a scheduler routine. Start claims the
 * current game by setting isReplaying and launches Run, which waits for rest, plays a step through
 * PlayStep, waits again and goes on until the steps end, one fails, a stop is asked for or the
 * table gets another game. Stop, pause and speed only set members, which the waits read as they
 * go. Ends reached inside Run pass through End, which releases the game and reports the outcome.
 */
#include "play/SolutionPlayer.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "play/GameScore.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/MovingCards.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

// A pause or a change of speed takes effect within this much game time.
constexpr double kWaitSlice = 0.1;

platform::Scheduler& Routines() { return platform::Runtime::Current().routines(); }

}  // namespace

// The routine works on this object's members, so it must not outlive the object. The runtime is
// asked for first because it may already be gone at shutdown.
SolutionPlayer::~SolutionPlayer() {
    if (running_ && platform::Runtime::CurrentOrNull()) Routines().Stop(routine_);
}

bool SolutionPlayer::Start(std::vector<MoveRecord> steps, Pace pace, platform::GameObject* owner) {
    Game* game = ShareData::registry().currentGame;
    if (running_ || !game || game->isReplaying) return false;
    steps_ = std::move(steps);
    pace_ = pace;
    game_ = game;
    // The flag and members are set before the routine is created, since Run takes its steps, pace
    // and game from them and not from arguments.
    game_->isReplaying = true;
    running_ = true;
    stopRequested_ = false;
    paused_ = false;
    played_ = 0;
    routine_ = Routines().Start(Run(), owner);
    return true;
}

void SolutionPlayer::Stop() {
    if (running_) stopRequested_ = true;
}

// True means only that waiting is over: a stop or a change of game also wakes the routine, even
// while paused, so Run tests for both before it touches the table.
bool SolutionPlayer::Resumable() const {
    return stopRequested_ || ShareData::registry().currentGame != game_ || (!paused_ && TableAtRest());
}

platform::Routine SolutionPlayer::Wait(double seconds) {
    platform::Runtime& runtime = platform::Runtime::Current();
    double left = seconds;
    while (left > 0 && !stopRequested_) {
        if (paused_) {
            co_await platform::WaitSeconds{kWaitSlice};
            continue;
        }
        // The time left is counted at normal speed. With 0.5 left at speed 2, the slice is
        // min(0.25, 0.1) = 0.1 and takes off about 0.2, leaving 0.3. The clock is read around the
        // wait because a wait may overrun its slice.
        const double slice = std::min(left / speed_, kWaitSlice);
        const double before = runtime.clock().time();
        co_await platform::WaitSeconds{slice};
        left -= (runtime.clock().time() - before) * speed_;
    }
}

platform::Routine SolutionPlayer::Run() {
    co_await platform::WaitUntil{[this] { return Resumable(); }};
    co_await Wait(pace_.beforeFirstStep);
    for (const MoveRecord& step : steps_) {
        co_await platform::WaitUntil{[this] { return Resumable(); }};
        // Checked before the stop flag and before any step, since PlayStep works on whichever game
        // is current.
        if (ShareData::registry().currentGame != game_) co_return End(Outcome::Stopped, "the table has another game");
        if (stopRequested_) co_return End(Outcome::Stopped, "");
        // Called before the step is tried, so a step that then fails has been announced too.
        if (onStep) onStep(played_, step);
        if (std::string problem = PlayStep(step, true); !problem.empty())
            co_return End(Outcome::Failed, platform::Format("step {0} ({1}): {2}", played_, step.ToString(), problem));
        SoundManager::Instance().PlaySound(step.type == MoveRecord::DealCard ? SoundRes::new_deal : SoundRes::place_card);
        ShareData::registry().gameScore->AddStep();
        ++played_;
        // Resting here first makes afterStep count from the landing of the cards. The wait at the
        // top of the loop then catches a pause made during that delay.
        co_await platform::WaitUntil{[this] { return Resumable(); }};
        co_await Wait(pace_.afterStep);
    }
    co_await platform::WaitUntil{[this] { return stopRequested_ || TableAtRest(); }};
    End(stopRequested_ ? Outcome::Stopped : Outcome::Played, "");
}

// Clears isReplaying only while the same game is on the table, as game_ may otherwise point to one
// that is gone. running_ drops before onEnd, so the callback sees the play as finished.
void SolutionPlayer::End(Outcome outcome, const std::string& problem) {
    if (ShareData::registry().currentGame == game_) game_->isReplaying = false;
    running_ = false;
    if (!problem.empty()) platform::LogWarning("[Solution] stopped at " + problem);
    if (onEnd) onEnd(outcome, problem);
}

// No current game counts as not at rest, which lets TableFree use currentGame without a test of
// its own.
bool SolutionPlayer::TableAtRest() {
    const ShareData::Registry& table = ShareData::registry();
    if (!table.currentGame || table.currentGame->isAutoPlay || table.currentGame->isMovingCard) return false;
    if (table.movingCards && table.movingCards->HasCards()) return false;
    return std::all_of(table.cards.begin(), table.cards.end(), [](const Card* card) { return card->IsIdel(); });
}

bool SolutionPlayer::TableFree() {
    return TableAtRest() && !ShareData::registry().currentGame->IsUpdateGamePlay();
}

// Needs a current game. The step's checks come before the cards are moved, so a refused column
// move returns its reason with the cards still in place.
std::string SolutionPlayer::PlayStep(const MoveRecord& step, bool anim) {
    const ShareData::Registry& table = ShareData::registry();
    Game& game = *table.currentGame;
    if (step.type == MoveRecord::DealCard) {
        if (!game.HasMainStacks()) return "the table has no stock";
        const int dealt = game.MainStackTouch();
        return dealt == 1 ? "" : dealt == 0 ? "the stock is empty" : "the stock deal is refused";
    }
    if (step.type != MoveRecord::MoveCard) return "not a step of a solution";
    const int lastColumn = game.GetLastTableauId();
    // Bounds both ids before they index the piles: with 9 as the last column, 0 to 9 pass and 10
    // is refused.
    if (step.fromStackId < 0 || step.fromStackId > lastColumn || step.toStackId < 0 || step.toStackId > lastColumn)
        return "not a move between columns";
    Stack* from = table.stacks[step.fromStackId];
    Stack* to = table.stacks[step.toStackId];
    if (step.fromStackIndex < 0 || step.fromStackIndex >= from->GetSize()) return "no card at that position";
    Card* card = from->GetCard(step.fromStackIndex);
    if (!card->IsUp() || !game.AddCardToMovementTest(*card)) return "the cards cannot be picked up";
    if (from == to || !card->Test(*to)) return "the cards cannot be put on that column";
    table.movingCards->Reset();
    table.movingCards->Add(card);
    table.movingCards->MoveToDestination(to, anim);
    table.movingCards->Reset();
    return "";
}

}  // namespace TorvelGame
