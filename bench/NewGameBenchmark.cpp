// A new game from the request to the first card leaving the stock: the catalogue look-up and laying the
// deck, without the deal's animation (run off the clock between iterations).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/Folders.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SqliteDatabase.h"
#include "platform/Strings.h"
#include "play/GameLogic.h"
#include "play/GameRecord.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "player/LevelDatabase.h"
#include "player/LevelManager.h"
#include "player/PlayerManager.h"
#include "services/SettingManager.h"
#include "table/MovingCards.h"
#include "table/ShareData.h"
#include "table/Spider.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace TorvelGame;

constexpr int kStandInDeals = 5000;

// One-suit deals as many as a shipped table holds, for builds that have no level files yet.
void WriteStandInCatalogue(const std::string& path) {
    platform::SqliteDatabase db(path, platform::SqliteDatabase::Mode::Create);
    db.Execute(
        "CREATE TABLE \"Level_1\" (\"Id\" INTEGER PRIMARY KEY, \"Code\" INTEGER NOT NULL, \"Step\" INTEGER NOT "
        "NULL, \"Cards\" varchar(305) NOT NULL, \"Active\" INTEGER NOT NULL DEFAULT 1)");
    db.Execute("BEGIN");
    auto insert = db.Prepare("INSERT INTO Level_1 (Code, Cards, Active, Step) VALUES (?, ?, 1, 300)");
    for (int code = 1; code <= kStandInDeals; ++code) {
        std::string cards;
        for (int i = 0; i < 104; ++i) cards += (i ? "," : "") + std::to_string((i * 7 + code) % 104);
        insert.Bind(1, code).Bind(2, cards).Step();
        insert.Reset();
    }
    db.Execute("COMMIT");
}

// A headless one-suit Spider table, set up as the table controller does, on the build's deal database or,
// when the build made none, on a stand-in of the same size.
struct SpiderTable {
    SpiderTable() : runtime(testsupport::HeadlessOptions(data.path())) {
        platform::SetLogFilter(platform::LogLevel::Error);
        if (!std::filesystem::exists(runtime.folders().streamingAssetsDir() + "/" + LevelDatabase::FILE_NAME)) {
            const std::string path = data.path() + "/" + LevelDatabase::FILE_NAME;
            WriteStandInCatalogue(path);
            platform::GameObject* holder = platform::GameObject::Create("LevelDBManager");
            holder->SetTag(LevelDatabase::TAG);
            holder->AddComponent<LevelDatabase>(path);
        }
        SettingManager::Instance().SetDifficulty(0);
        auto& registry = ShareData::registry();
        registry.currentGame = &game;
        registry.recordList = &history;
        registry.gameScore = &score;
        registry.moveJournal = &record;
        platform::GameObject* table = platform::GameObject::CreateRect("GameTable", nullptr, {720, 1280});
        moving = std::make_unique<MovingCards>(platform::GameObject::Create("GameMoveCardParent", table));
        registry.movingCards = moving.get();
        ShareData::SetGameTableSize(MyOrientation::Portrait, {});
        game.InitCardAndStack(table);
        game.SetStacks(false);
        game.LoadCards();
        logic = std::make_unique<GameLogic>();
        registry.gameLogic = logic.get();
        // A returning player: deals come from the whole catalogue.
        for (int i = 0; i < 3; ++i) PlayerManager::Instance().GetStatistics().UpdatePlayTime();
    }
    void FinishDeal() {
        while (game.isAutoPlay) runtime.Step();
    }

    testsupport::TempDir data;
    platform::Runtime runtime;
    Spider game;
    RecordList history;
    GameScore score;
    GameRecord record{history, score};
    std::unique_ptr<MovingCards> moving;
    std::unique_ptr<GameLogic> logic;
};

void NewGameUntilTheFirstCardLeavesTheStock(benchmark::State& state) {
    SpiderTable table;
    using namespace std::chrono;
    for (auto _ : state) {
        table.logic->NewGame(GameType::Normal, 2024y / March / 7d);
        state.PauseTiming();
        if (table.logic->GetLevelCode() == 0) return state.SkipWithError("the catalogue gave no one-suit deal");
        table.FinishDeal();
        state.ResumeTiming();
    }
}
BENCHMARK(NewGameUntilTheFirstCardLeavesTheStock)->Unit(benchmark::kMillisecond);

}  // namespace
