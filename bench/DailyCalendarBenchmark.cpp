// Opening the daily calendar in the whole game scene: the longest frame from the frame the screen is asked for to
// the one on which it has filled itself in after its opening clip. The first opening of a run also makes the 42 day
// cells; a later one only draws the month again.
//
// OpenDailyCalendar counts the game's own work on those frames (nothing is drawn). OpenDialogDrawnInSoftware draws
// every frame into the offscreen software surface as a headless run does, beside the statistics screen for
// comparison: while the opening clip scales and fades a framed screen, the software renderer redraws the whole
// scene with scaled, blended copies, whatever the screen holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/UIManager.h"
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

// The build tree's assets sit beside the program.
platform::Runtime::Options SceneOptions(const std::string& dataDir, bool drawn) {
    platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir);
    if (options.assetsDir.empty()) options.assetsDir = std::filesystem::path(SPIDER_BINARY).parent_path() / "assets";
    options.render = drawn;
    return options;
}

// A month with some days solved, so that cells show crowns as well as numbers.
void SolveSomeDays() {
    DataDaily& daily = PlayerManager::Instance().GetDaily();
    for (int day : {2, 3, 5, 8, 9, 10, 11, 12}) daily.SetTodayScore(2025, 1, day, 900);
}

// Seconds of the longest frame while the dialog opens.
template <class Dialog>
double LongestOpeningFrame(platform::Runtime& runtime) {
    using Clock = std::chrono::steady_clock;
    UIManager& ui = *UIManager::Instance();
    const Dialog& dialog = *ui.GetUIView<Dialog>();
    double longest = 0;
    auto frame = [&](auto&& work) {
        const Clock::time_point start = Clock::now();
        work();
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
    };
    frame([&] {
        ui.Show<Dialog>();
        runtime.Step();
    });
    // The dialog is idle again once its opening clip is over and it has filled itself in.
    while (dialog.GetReadyState() != dog::ReadyState::IDLE) frame([&] { runtime.Step(); });
    frame([&] { runtime.Step(); });
    return longest;
}

template <class Dialog>
void OpenDialog(benchmark::State& state, bool drawn, bool again) {
    platform::SetLogFilter(platform::LogLevel::Error);
    for (auto _ : state) {
        testsupport::TempDir data;
        platform::Runtime runtime(SceneOptions(data.path(), drawn));
        LocalTime::Pin(std::chrono::local_days{std::chrono::year{2025} / 1 / 20} + std::chrono::hours(12));
        GameScene::Build();
        runtime.StepSeconds(4);  // dealt, and the loading screen gone
        SolveSomeDays();
        if (again) {
            LongestOpeningFrame<Dialog>(runtime);
            UIManager::Instance()->Close<Dialog>();
            runtime.StepSeconds(1);
        }
        state.SetIterationTime(LongestOpeningFrame<Dialog>(runtime));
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
