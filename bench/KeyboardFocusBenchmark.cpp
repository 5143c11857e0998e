// A key press that moves the keyboard's focus, on the table and in a dialog: the work of the key and of the one
// frame after it, drawn into the offscreen software surface, and a check that this very frame shows the focus moved.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/UIManager.h"
#include "bench/SceneBench.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "screens/GameScene.h"
#include "screens/UIStartGameBox.h"
#include "services/PrefsKey.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace TorvelGame;

// Arg 0: Right on the table (a returning player's dealt game); arg 1: Tab in the start-game box.
void KeyMovesTheFocus(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool inDialog = state.range(0) == 1;
    testsupport::TempDir data;
    platform::Runtime runtime(bench::SceneOptions(data.path(), true));
    platform::SetLogFilter(platform::LogLevel::Error);
    runtime.prefs().SetInt(PrefsKey::Player_IsFirstPlay, 0);
    GameScene::Build();
    runtime.StepSeconds(3);
    const char* key = inDialog ? "Tab" : "Right";
    if (inDialog) {
        UIManager::Instance()->Show<UIStartGameBox>();
        runtime.StepSeconds(1);
    }
    // The first key only shows the frame.
    runtime.input().InjectKey(key);
    runtime.Step();
    const platform::GameObject* frame = platform::CurrentScene().FindActive("KeyboardFocus");
    if (!frame) return state.SkipWithError("no focus frame shows");
    for (auto _ : state) {
        const platform::Vec2 before = frame->worldPosition();
        const Clock::time_point start = Clock::now();
        runtime.input().InjectKey(key);
        runtime.Step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        const platform::Vec2 after = frame->worldPosition();
        if (before.x == after.x && before.y == after.y) return state.SkipWithError("the frame after the key shows no move");
        // The loop sleeps only when nothing is asked for; let the frames the key asked for run outside the timing.
        runtime.StepFrames(2);
    }
    state.SetLabel(inDialog ? "Tab in the start-game box, drawn in software" : "Right on the table, drawn in software");
}
BENCHMARK(KeyMovesTheFocus)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
