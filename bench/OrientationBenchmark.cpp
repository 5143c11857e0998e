// The other orientation chosen with a game on the table, in the whole scene: the work of every frame from the
// choice until the layout and the background have changed, each frame drawn as the loop draws it, in a window
// (SDL's dummy video driver) and on a headless run's offscreen surface, which takes the other shape too. The
// figure is the main thread's CPU time; the first change of a run also decodes the background picture of the
// other orientation on a worker thread, counted apart with every thread's CPU time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "screens/GameScene.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace TorvelGame;

// The choice and the layout's two physics steps take four frames at 60 frames a second.
constexpr int kFramesOfAChange = 4;

double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void OrientationChange(benchmark::State& state, bool window) {
    platform::SetLogFilter(platform::LogLevel::Error);
    testsupport::TempDir data;
    testsupport::ScopedEnvironment video;
    if (window) video.Set("SDL_VIDEODRIVER", "dummy");
    platform::Runtime::Options options = testsupport::HeadlessOptions(data.path());
    options.headless = !window;
    options.openWindow = window;
    platform::Runtime runtime(options);
    // A returning player: the table is dealt at once.
    runtime.prefs().SetInt(PrefsKey::Player_IsFirstPlay, 0);
    GameScene::Build();
    while (runtime.clock().time() < 5) runtime.Step();

    MyOrientation orientation = MyOrientation::Portrait;
    double first = -1, firstAllThreads = 0, slowest = 0;
    for (auto _ : state) {
        orientation = orientation == MyOrientation::Portrait ? MyOrientation::Landscape : MyOrientation::Portrait;
        const double start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        const double startAll = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        SettingManager::Instance().SetScreenOrientation(orientation);
        EventManager::Instance().PostMessageData(MsgType::UI_Setting_Orientation_Changed, static_cast<int>(orientation));
        for (int i = 0; i < kFramesOfAChange; ++i) runtime.Step();
        const double took = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
        state.SetIterationTime(took / 1000);
        if (first < 0) {
            first = took;
            firstAllThreads = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - startAll;
        } else {
            slowest = std::max(slowest, took);
        }
        // The banner's wait and the table's idle frames, off the clock.
        for (int i = 0; i < 30; ++i) runtime.Step();
    }
    state.counters["first_ms"] = first;
    state.counters["first_all_threads_ms"] = firstAllThreads;
    state.counters["slowest_later_ms"] = slowest;
    state.SetLabel("main thread's CPU; target: under 50 ms of work for a change");
}

BENCHMARK_CAPTURE(OrientationChange, window, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OrientationChange, offscreen, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
