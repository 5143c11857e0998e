// The other orientation chosen with a game on the table, in the whole scene on a 720 x 1280 offscreen surface:
// the work of every frame from the choice until the layout and the background have changed, each frame drawn,
// the surface taking the other shape. The first change also decodes the background picture of the other
// orientation; its figure is reported apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "screens/GameScene.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace TorvelGame;
using Clock = std::chrono::steady_clock;

// The choice and the layout's two physics steps take four frames at 60 frames a second.
constexpr int kFramesOfAChange = 4;

double Milliseconds(Clock::duration elapsed) { return std::chrono::duration<double, std::milli>(elapsed).count(); }

void OrientationChange(benchmark::State& state) {
    platform::SetLogFilter(platform::LogLevel::Error);
    testsupport::TempDir data;
    platform::Runtime runtime(testsupport::HeadlessOptions(data.path()));
    // A returning player: the table is dealt at once.
    runtime.prefs().SetInt(PrefsKey::Player_IsFirstPlay, 0);
    GameScene::Build();
    platform::Renderer& renderer = *runtime.renderer();
    auto frame = [&] {
        runtime.Step();
        renderer.Draw(runtime.scene());
    };
    while (runtime.clock().time() < 5) frame();

    MyOrientation orientation = MyOrientation::Portrait;
    double first = -1, slowest = 0;
    for (auto _ : state) {
        orientation = orientation == MyOrientation::Portrait ? MyOrientation::Landscape : MyOrientation::Portrait;
        const Clock::time_point start = Clock::now();
        SettingManager::Instance().SetScreenOrientation(orientation);
        EventManager::Instance().PostMessageData(MsgType::UI_Setting_Orientation_Changed, static_cast<int>(orientation));
        for (int i = 0; i < kFramesOfAChange; ++i) frame();
        const double took = Milliseconds(Clock::now() - start);
        state.SetIterationTime(took / 1000);
        if (first < 0)
            first = took;
        else
            slowest = std::max(slowest, took);
        // The banner's wait and the table's idle frames, off the clock.
        for (int i = 0; i < 30; ++i) runtime.Step();
    }
    state.counters["first_ms"] = first;
    state.counters["slowest_later_ms"] = slowest;
    state.SetLabel("target: under 50 ms of work for a change");
}

BENCHMARK(OrientationChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
