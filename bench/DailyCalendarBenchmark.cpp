// Opening the daily calendar in the whole game scene: the longest frame from the frame the screen is asked for to
// the one on which it has filled itself in after its opening clip. The first opening of a run also makes the 42 day
// cells; a later one only draws the month again.
//
// OpenDailyCalendar counts the game's own work on those frames (nothing is drawn). OpenDialogDrawnInSoftware draws
// every frame into the offscreen software surface as a headless run does, beside the statistics screen for
// comparison: while the opening clip scales and fades a framed screen, the software renderer redraws the whole
// scene with scaled, blended copies, whatever the screen holds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/UIManager.h"
#include "bench/SceneBench.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "screens/GameScene.h"
#include "screens/UIDaily.h"
#include "screens/UIStatistics.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace TorvelGame;

// A month with some days solved, so that cells show crowns as well as numbers.
void SolveSomeDays() {
    DataDaily& daily = PlayerManager::Instance().GetDaily();
    for (int day : {2, 3, 5, 8, 9, 10, 11, 12}) daily.SetTodayScore(2025, 1, day, 900);
}

template <class Dialog>
void OpenDialog(benchmark::State& state, bool drawn, bool again) {
    platform::SetLogFilter(platform::LogLevel::Error);
    for (auto _ : state) {
        testsupport::TempDir data;
        platform::Runtime runtime(bench::SceneOptions(data.path(), drawn));
        LocalTime::Pin(std::chrono::local_days{std::chrono::year{2025} / 1 / 20} + std::chrono::hours(12));
        GameScene::Build();
        runtime.StepSeconds(4);  // dealt, and the loading screen gone
        SolveSomeDays();
        if (again) {
            bench::LongestOpeningFrame<Dialog>(runtime);
            UIManager::Instance()->Close<Dialog>();
            runtime.StepSeconds(1);
        }
        state.SetIterationTime(bench::LongestOpeningFrame<Dialog>(runtime));
    }
}

void OpenDailyCalendar(benchmark::State& state) {
    OpenDialog<UIDaily>(state, false, state.range(0) == 1);
    state.SetLabel(std::string(state.range(0) == 1 ? "again" : "first") + "; target: longest frame < 16 ms");
}

void OpenDialogDrawnInSoftware(benchmark::State& state) {
    if (state.range(0) == 0)
        OpenDialog<UIDaily>(state, true, false);
    else
        OpenDialog<UIStatistics>(state, true, false);
    state.SetLabel(state.range(0) == 0 ? "UIDaily" : "UIStatistics");
}

BENCHMARK(OpenDailyCalendar)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(OpenDialogDrawnInSoftware)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
