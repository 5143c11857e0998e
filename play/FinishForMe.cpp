/*
 * Hands the end of a game to the solver and plays what it finds. Request snapshots the table,
 * starts a background solve and a routine that waits for it; the routine turns the solver's moves
 * into records for the player. GetState works its answer out afresh from the player, the solve,
 * the table and the step of the last failed search. While the solve runs, the game's isReplaying
 * flag is held.
 */
#include "play/FinishForMe.h"

#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "solver/BackgroundSolve.h"
#include "solver/TableSnapshot.h"
#include "solver/Variant.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

constexpr SolutionPlayer::Pace kPace{0.1, 0.1};

const ShareData::Registry& Table() { return ShareData::registry(); }

// givenUpAtStep starts at -1, so the 0 given without a score does not read as a search already
// given up.
int MovesMade() { return Table().gameScore ? Table().gameScore->GetStep() : 0; }

MoveRecord RecordOf(const solver::Move& move) {
    MoveRecord record;
    record.type = move.kind == solver::Move::Kind::Deal ? MoveRecord::DealCard : MoveRecord::MoveCard;
    record.fromStackId = move.from;
    record.fromStackIndex = move.index;
    record.toStackId = move.to;
    return record;
}

}  // namespace

FinishForMe::FinishForMe(platform::GameObject* table) : table(table) {}

FinishForMe::~FinishForMe() = default;

bool FinishForMe::PositionAllows() {
    const ShareData::Registry& registry = Table();
    const Game* game = registry.currentGame;
    const GameLogic* logic = registry.gameLogic;
    if (!game || !logic || !logic->IsGamePlayStete() || logic->IsWin()) return false;
    if (game->HasMainStacks())
        for (int id : game->GetMainStackIDs())
            if (!registry.stacks[id]->IsEmpty()) return false;
    // The last tableau id is included, and an empty column passes.
    for (int id = 0; id <= game->GetLastTableauId(); ++id)
        for (const Card* card : registry.stacks[id]->cards())
            if (!card->IsUp()) return false;
    return true;
}

// The player and the solve are asked first: a solve raises isReplaying itself, so the test below
// would report it as Unavailable. PositionAllows also guarantees the game that is dereferenced
// after it.
FinishForMe::State FinishForMe::GetState() const {
    if (player.IsRunning()) return State::Playing;
    if (solve) return State::Solving;
    // A watched solution or a developer's replay has the table.
    if (!PositionAllows() || Table().currentGame->isReplaying) return State::Unavailable;
    return givenUpAtStep == MovesMade() ? State::CannotFinish : State::Ready;
}

// Empty piles are kept, so a pile has the same index here as in the registry.
solver::TableSnapshot FinishForMe::Snapshot() {
    solver::TableSnapshot snapshot;
    for (const Stack* stack : Table().stacks) {
        std::vector<solver::TableSnapshot::Card>& pile = snapshot.piles.emplace_back();
        for (const Card* card : stack->cards()) pile.push_back({card->Id, card->IsUp()});
    }
    return snapshot;
}

void FinishForMe::Request() {
    if (GetState() != State::Ready || !SolutionPlayer::TableFree()) return;
    const std::optional<solver::Variant> variant = solver::Variant::OfDifficulty(GameSaveHelper::GetGameDifficulty());
    if (!variant) {
        // Counts as a failed search, so the state turns to CannotFinish until the step count
        // changes.
        givenUpAtStep = MovesMade();
        return;
    }
    // The table must stay as the solver saw it.
    Table().currentGame->isReplaying = true;
    solve = std::make_unique<solver::BackgroundSolve>(*variant, Snapshot(), limits);
    platform::Runtime::Current().routines().Start(AwaitSolve(), table);
}

platform::Routine FinishForMe::AwaitSolve() {
    co_await platform::WaitUntil{[this] { return solve->IsDone(); }};
    Game* game = Table().currentGame;
    // Cleared before the outcome is read, so giving up hands the table back too.
    game->isReplaying = false;
    // A copy, so that it outlives the solve, whose reset ends the Solving state.
    const solver::SolveResult result = *solve->Result();
    solve.reset();
    if (!result.solved) {
        platform::LogInfo(platform::Format("[Finish] no finish within the budget ({0} s, {1} tables){2}", result.seconds,
                                           result.tables, result.problem.empty() ? "" : ": " + result.problem));
        givenUpAtStep = MovesMade();
        co_return;
    }
    std::vector<MoveRecord> steps;
    for (const solver::Move& move : result.moves) steps.push_back(RecordOf(move));
    platform::LogInfo(platform::Format("[Finish] {0} moves found in {1} s", steps.size(), result.seconds));
    player.Start(std::move(steps), kPace, table);
}

}  // namespace TorvelGame
