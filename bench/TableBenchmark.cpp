// Rule searches on a mid-game Spider table, and the saved game of a long game.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "play/GameRecord.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "table/Card.h"
#include "table/ShareData.h"
#include "table/Spider.h"
#include "table/Stack.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace TorvelGame;

// A four-suit Spider dealt from a fixed order with two stock rows on it, every column fanned.
struct MidGameTable {
    MidGameTable() : runtime(testsupport::HeadlessOptions(data.path())) {
        runtime.prefs().SetInt("GameData_Difficulty", ShareData::DIFFICULTY_4);
        auto& registry = ShareData::registry();
        // The registry receives the addresses of this object's own members, so code that goes
        // through it works only while this table lives, and building another table points it at
        // that one.
        registry.currentGame = &game;
        registry.recordList = &history;
        registry.gameScore = &score;
        registry.moveJournal = &record;
        ShareData::SetGameTableSize(MyOrientation::Portrait, {});
        auto* table = platform::GameObject::CreateRect("GameTable", nullptr, {720, 1280});
        game.InitCardAndStack(table);
        game.SetStacks(false);
        for (Stack* stack : registry.stacks) {
            // Stacks 0 to 9 are the columns and fan downwards; higher ids, such as the stock at
            // 18, get no direction.
            stack->SetSpacingDirection(stack->Id() <= 9 ? SpacingDirection::DOWN : SpacingDirection::NONE);
            stack->ApplyDefaultSpacing();
        }
        game.ApplyDirectionBorders(false);
        // Cards join the stock by rising id, 103 last, so the searches meet the same table in
        // every run.
        for (int id = 0; id < 104; ++id) {
            registry.cards[id]->gameObject().SetActive(true);
            registry.stacks[18]->AddCard(registry.cards[id]);
        }
        game.DealCards();
        Settle();
        // A deal plays out over frames, so each touch is settled before the next, and the timed
        // loops start on a table at rest.
        for (int row = 0; row < 2; ++row) {
            game.MainStackTouch();
            Settle();
        }
    }
    void Settle() {
        while (game.isAutoPlay) runtime.Step();
    }

    // Declaration order matters here: runtime takes its options from the path of data, so data is
    // built before it and removed after it, and record holds on to history and score, which must
    // exist first.
    testsupport::TempDir data;
    platform::Runtime runtime;
    Spider game;
    RecordList history;
    GameScore score;
    GameRecord record{history, score};
};

void BM_HintSearch(benchmark::State& state) {
    MidGameTable table;
    // The table is built outside the loop and so is not timed; DoNotOptimize keeps the compiler
    // from dropping an unused result.
    for (auto _ : state) benchmark::DoNotOptimize(table.game.HintTest());
}
BENCHMARK(BM_HintSearch)->Unit(benchmark::kMicrosecond);

void BM_DoubleTapSearch(benchmark::State& state) {
    MidGameTable table;
    Card* card = ShareData::registry().stacks[0]->GetTopCard();
    for (auto _ : state) benchmark::DoNotOptimize(table.game.DoubleTapTest(card));
}
BENCHMARK(BM_DoubleTapSearch)->Unit(benchmark::kMicrosecond);

// 200 entries, each a card moved between columns with a turned card noted.
void FillHistory() {
    const auto& registry = ShareData::registry();
    for (int n = 0; n < 200; ++n) {
        // Ids wrap after 104 entries: entry 105 notes card 1 moved with column 5, and 735 % 104 =
        // 7 as the turned card. Only the history grows; the cards stay where they lie.
        Card* card = registry.cards[n % 104];
        registry.recordList->Add({card}, registry.stacks[n % 10]);
        registry.recordList->AddFlip(registry.cards[(n * 7) % 104]);
    }
}

GameSaveData LogicPart() {
    GameSaveData game;
    game.date = std::chrono::year(2024) / std::chrono::month(3) / std::chrono::day(7);
    game.randomCards.resize(104);
    std::iota(game.randomCards.begin(), game.randomCards.end(), 0);
    return game;
}

void BM_SaveLongGame(benchmark::State& state) {
    MidGameTable table;
    FillHistory();
    // LogicPart runs inside the loop, so filling its 104 numbers counts towards the measured time.
    for (auto _ : state) GameSaveHelper::SaveGame(LogicPart());
}
BENCHMARK(BM_SaveLongGame)->Unit(benchmark::kMillisecond);

void BM_RestoreLongGame(benchmark::State& state) {
    MidGameTable table;
    FillHistory();
    // One save before the loop gives every pass the same game to load; reading and rebuilding are
    // timed together.
    GameSaveHelper::SaveGame(LogicPart());
    for (auto _ : state) {
        auto saved = GameSaveHelper::LoadGame();
        benchmark::DoNotOptimize(GameSaveHelper::RestoreTable(*saved));
    }
}
BENCHMARK(BM_RestoreLongGame)->Unit(benchmark::kMillisecond);

}  // namespace
