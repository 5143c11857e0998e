// Choosing a deal from the deal database the build made: one indexed query by code per deal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "platform/Folders.h"
#include "platform/Runtime.h"
#include "player/LevelManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using TorvelGame::LevelManager;

// A headless runtime on the build's assets; none when the build made no deal database.
struct CatalogueRuntime {
    CatalogueRuntime() : runtime(testsupport::HeadlessOptions(data.path())) {
        platform::SetLogFilter(platform::LogLevel::Error);
    }
    bool hasDatabase() {
        return std::filesystem::exists(runtime.folders().streamingAssetsDir() + "/" +
                                       TorvelGame::LevelDatabase::FILE_NAME);
    }
    // Must stay above the runtime: members are built in this order, and the runtime's options need
    // the path. Destruction runs in reverse, so the directory object outlives the runtime.
    testsupport::TempDir data;
    platform::Runtime runtime;
};

void GetLevelByCode(benchmark::State& state) {
    CatalogueRuntime catalogue;
    if (!catalogue.hasDatabase()) return state.SkipWithError("no deal database in the streaming assets");
    LevelManager& manager = LevelManager::Instance();
    // Gathered before the loop, so listing the codes is not timed.
    std::vector<int> codes = manager.GetLevelsCode(4);
    if (codes.empty()) return state.SkipWithError("no four-suit deals");
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.GetLevel(4, codes[next]));
        // 997 is prime, so the steps reach every code before repeating unless the count is a
        // multiple of 997. With 5000 codes the indexes run 0, 997, 1994, 2991, 3988, 4985, 982.
        next = (next + 997) % codes.size();
    }
}
BENCHMARK(GetLevelByCode)->Unit(benchmark::kMicrosecond);

void NextAndDaily(benchmark::State& state) {
    CatalogueRuntime catalogue;
    if (!catalogue.hasDatabase()) return state.SkipWithError("no deal database in the streaming assets");
    LevelManager& manager = LevelManager::Instance();
    manager.SetPlayCountSource([] { return 1; });
    using namespace std::chrono;
    // Each iteration times both calls together, and the date is fixed so every pass asks for the
    // same day.
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.Next(1));
        benchmark::DoNotOptimize(manager.Daily(2, 2024y / December / 31d));
    }
}
BENCHMARK(NextAndDaily)->Unit(benchmark::kMicrosecond);

}  // namespace
