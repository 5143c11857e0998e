/*
 * Plays recorded solutions on a real game table and reports which ones win. The constructor builds
 * the table and publishes its parts in the shared registry, where the game code finds them, so
 * only one verifier can be in use at a time. Replay then deals an entry, plays its moves one by
 * one and lets the table come to rest after each, stepping the current runtime by hand. The same
 * table serves one entry after another.
 */
#include "tools/levelverify/LevelVerifier.h"

#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "play/SolutionPlayer.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "table/Card.h"
#include "table/GameKinds.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

// Far beyond the longest sequence (a deal takes about a hundred frames): a table still busy then is stuck.
constexpr int MAX_FRAMES_TO_SETTLE = 20000;

}  // namespace

// The difficulty is saved before the game is created, so the rules find the right value from the
// start. A difficulty without a kind of its own falls back to Spider.
LevelVerifier::LevelVerifier(int difficulty) : difficulty_(difficulty) {
    // The rules read the suit pattern from the saved game's difficulty.
    PlayerPrefsHelper::SetInt(PrefsKey::GameData_Difficulty, difficulty);
    const GameKindEntry* kind = GameKinds::DealtAt(difficulty);
    game_ = kind ? kind->create() : GameKinds::Create(GameKind::Spider);
    table_ = platform::GameObject::Create("LevelVerifierTable");
    ShareData::Registry& registry = ShareData::registry();
    registry.currentGame = game_.get();
    game_->InitCardAndStack(table_);
    game_->SetStacks(false);
    movingCards_ = std::make_unique<MovingCards>(platform::GameObject::Create("LevelVerifierDragLayer", table_));
    // The registry holds plain pointers to this object's members, which is why they must be
    // withdrawn before the members die.
    registry.movingCards = movingCards_.get();
    registry.recordList = &recordList_;
    registry.gameScore = &gameScore_;
    registry.moveJournal = &gameRecord_;
    registry.gameLogic = &gameLogic_;
}

LevelVerifier::~LevelVerifier() {
    // Cleared first, so that nothing reaches the table or the members through the registry while
    // they are destroyed.
    ShareData::registry() = ShareData::Registry{};
    platform::GameObject::DestroyImmediate(table_);
}

// An entry that fails validation is reported before the table is touched. Otherwise the first
// problem ends the replay, with steps counted from 0 in its message.
LevelVerifier::Outcome LevelVerifier::Replay(const LevelOriginal& entry) {
    try {
        entry.Validate(difficulty_);
    } catch (const std::invalid_argument& error) {
        return {false, error.what()};
    }
    gameLogic_.DealDeckOrder(entry.cards);
    if (!RunUntilIdle()) return {false, "the deal never settled"};
    // Validation made sure every move text gives a record, so records and texts line up.
    int step = 0;
    for (const MoveRecord& record : entry.GetMoveRecords()) {
        std::string problem = Play(record);
        // Settling is tried only after a move that was played, so a refused move keeps its own
        // message.
        if (problem.empty() && !Settle()) problem = "the table never settled";
        if (!problem.empty()) return {false, platform::Format("step {0} ({1}): {2}", step, entry.moves[step], problem)};
        ++step;
    }
    if (!game_->WinTest()) return {false, platform::Format("not won after all {0} steps", step)};
    return {true, ""};
}

std::vector<size_t> LevelVerifier::SamplePositions(size_t count, int sampleSize) {
    const size_t replays = sampleSize <= 0 || static_cast<size_t>(sampleSize) > count ? count : sampleSize;
    std::vector<size_t> positions;
    positions.reserve(replays);
    // Multiplying before dividing spreads the rounding: 4 out of 10 gives 0, 2, 5, 7, where a
    // fixed stride of 2 would stop at 6. A count of 0 skips the loop, so nothing is divided by
    // zero.
    for (size_t i = 0; i < replays; ++i) positions.push_back(i * count / replays);
    return positions;
}

LevelVerifier::Report LevelVerifier::ReplayAll(const std::vector<LevelOriginal>& entries, int sampleSize) {
    return ReplayAt(entries, SamplePositions(entries.size(), sampleSize));
}

LevelVerifier::Report LevelVerifier::ReplayAt(const std::vector<LevelOriginal>& entries,
                                              const std::vector<size_t>& positions) {
    Report report;
    for (size_t position : positions) {
        // A position outside the list throws std::out_of_range instead of counting as a failure.
        const LevelOriginal& entry = entries.at(position);
        Outcome outcome = Replay(entry);
        ++report.replayed;
        if (outcome.won)
            ++report.won;
        else
            report.failures.push_back(platform::Format("entry {0} (id {1}): {2}", position, entry.id, outcome.problem));
    }
    return report;
}

std::string LevelVerifier::Play(const MoveRecord& record) { return SolutionPlayer::PlayStep(record, false); }

bool LevelVerifier::Settle() {
    if (!RunUntilIdle()) return false;
    // Each removal announces a move once it has landed; the rules look again until nothing more completes.
    while (true) {
        game_->TestAfterMove();
        // If isAutoPlay is still false right after the test, the rules started nothing new and the
        // table is at rest. Otherwise the removal has to finish before they look again, as it may
        // have made another one possible.
        if (!game_->isAutoPlay) return true;
        if (!RunUntilIdle()) return false;
    }
}

bool LevelVerifier::RunUntilIdle() {
    platform::Runtime& runtime = platform::Runtime::Current();
    for (int frame = 0; frame < MAX_FRAMES_TO_SETTLE; ++frame) {
        // Tested before stepping, so a table already at rest uses no frame. The game's two flags
        // and the runtime must all be quiet at once.
        if (!game_->isAutoPlay && !game_->isMovingCard && !runtime.IsBusy()) return true;
        runtime.Step();
    }
    return false;
}

}  // namespace TorvelGame
