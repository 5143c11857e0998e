// Reading the statistics record when another program stuffed it with members the game does not know: the
// reading must grow as n log n with the record's size (the sorted object's insertions), not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Runtime.h"
#include "player/DataStatistics.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "tests/support/TestRuntime.h"

namespace {

void ReadStatisticsWithExtraMembers(benchmark::State& state) {
    testsupport::TempDir data;
    platform::Runtime runtime(testsupport::HeadlessOptions(data.path()));
    platform::SetLogFilter(platform::LogLevel::Error);
    std::string record = R"({"1":{"difficulty":1,"gamePlayed":3,"gameWin":1,"winningStreak":0,"lastGameResult":true,)"
                         R"("bestSteps":142,"bestScore":1088,"bestTime":415,"totalScore":1088})";
    for (int64_t member = 0; member < state.range(0); ++member) record += ",\"x" + std::to_string(member) + "\":0";
    TorvelGame::PlayerPrefsHelper::SetString(TorvelGame::PrefsKey::Player_Statistics, record + "}");
    TorvelGame::DataStatistics statistics;
    for (auto _ : state) {
        statistics.Load();
        benchmark::DoNotOptimize(statistics.GetTotalWin());
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(record.size());
}
// 80 000 extra members are just under the 1 MB a stored value may hold.
BENCHMARK(ReadStatisticsWithExtraMembers)
    ->RangeMultiplier(2)
    ->Range(5000, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
