// The theme, options and languages screens and the new-theme tip in the whole scene: the longest frame of each
// opening, a language switch, and the program's resident memory once every screen and every theme has been seen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/UIManager.h"
#include "bench/ProcessProbe.h"
#include "bench/SceneBench.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "player/DataTheme.h"
#include "player/PlayerManager.h"
#include "screens/GameScene.h"
#include "screens/UILanguages.h"
#include "screens/UIOption.h"
#include "screens/UITheme.h"
#include "screens/UITipNewTheme.h"
#include "services/PrefsKey.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace TorvelGame;

// The game scene of a returning player with the table dealt; `drawn` draws every frame in software.
struct Scene {
    explicit Scene(bool drawn) : runtime(TorvelGame::bench::SceneOptions(data.path(), drawn)) {
        platform::SetLogFilter(platform::LogLevel::Error);
        runtime.prefs().SetInt(PrefsKey::Player_IsFirstPlay, 0);
        GameScene::Build();
        runtime.StepSeconds(3);
    }
    testsupport::TempDir data;
    platform::Runtime runtime;
};

// Each iteration opens the screen in a new scene, where the first opening also makes its textures, and the
// iteration's time is its longest frame; the same screen opened a second time is reported as "again_ms".
// Arg 0 counts the game's own work (nothing drawn), arg 1 draws every frame into the offscreen software surface.
template <class Dialog>
void OpenScreen(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    double againSeconds = 0;
    for (auto _ : state) {
        Scene scene(drawn);
        std::any data;
        if constexpr (std::is_same_v<Dialog, UITipNewTheme>)
            data = PlayerManager::Instance().GetThemeList().GetThemeList().back();
        state.SetIterationTime(TorvelGame::bench::LongestOpeningFrame<Dialog>(scene.runtime, data));
        UIManager::Instance()->Close<Dialog>();
        scene.runtime.StepSeconds(1);
        againSeconds += TorvelGame::bench::LongestOpeningFrame<Dialog>(scene.runtime, data);
    }
    state.counters["again_ms"] = againSeconds * 1000 / static_cast<double>(state.iterations());
    state.SetLabel(drawn ? "drawn in software" : "target: longest frame < 16 ms");
}
[[maybe_unused]] const bool kOpenScreensRegistered = [] {
    for (benchmark::internal::Benchmark* screen :
         {benchmark::RegisterBenchmark("OpenScreen<UIOption>", OpenScreen<UIOption>),
          benchmark::RegisterBenchmark("OpenScreen<UILanguages>", OpenScreen<UILanguages>),
          benchmark::RegisterBenchmark("OpenScreen<UITheme>", OpenScreen<UITheme>),
          benchmark::RegisterBenchmark("OpenScreen<UITipNewTheme>", OpenScreen<UITipNewTheme>)})
        screen->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    return true;
}();

// The languages screen closing on another language, with the options screen open over the table, to the end of the
// frame that draws every text anew; the languages alternate between Latin, Japanese and Cyrillic script.
void SwitchLanguage(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene(true);
    UIManager::Instance()->Show<UIOption>();
    scene.runtime.StepSeconds(0.6);
    UILanguages& languages = *UIManager::Instance()->GetUIView<UILanguages>();
    const char* order[] = {"Japanese", "Russian", "English"};
    int next = 0;
    double firstMs = -1;
    for (auto _ : state) {
        languages.currentSelectedId = order[next++ % 3];
        const Clock::time_point started = Clock::now();
        languages.AfterClose();
        scene.runtime.Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        if (firstMs < 0) firstMs = ms;
    }
    state.counters["first_switch_ms"] = firstMs;
    state.SetLabel("target: < 50 ms, the first switch to a new script too");
}
BENCHMARK(SwitchLanguage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The real program, headless, visiting every screen its buttons open and applying every theme (all unlocked in the
// store), in portrait and then in landscape; the resident set is read at the end and its peak over the run.
void MemoryAfterEveryScreenAndTheme(benchmark::State& state) {
    nlohmann::json ids = nlohmann::json::array();
    std::ifstream catalogue(std::filesystem::path(SPIDER_BINARY).parent_path() / "assets/resources/Theme/theme.json");
    for (const nlohmann::json& theme : nlohmann::json::parse(catalogue)) ids.push_back(theme["id"]);
    double residentMb = 0, peakMb = 0;
    for (auto _ : state) {
        testsupport::TempDir data;
        {
            platform::PreferenceStore prefs(data.path() + "/prefs.sqlite");
            prefs.SetInt(PrefsKey::Player_IsFirstPlay, 0);
            prefs.SetString(PrefsKey::Setting_ThemeUnLockIds, ids.dump());
            prefs.Flush();
        }
        testsupport::ChildProcess spider(
            {SPIDER_BINARY, "--headless", "--seed", "1", "--data-dir", data.path(), "--script", "-"});
        std::string script = "wait 3\n";
        auto visit = [&](const std::string& opens, int closes) {
            script += opens + "\nwait 1\n";
            for (int i = 0; i < closes; ++i) script += "key Escape\nwait 0.5\n";
        };
        for (const char* shape : {"720 1280", "1280 720"}) {
            script += std::string("resize ") + shape + "\nwait 1\n";
            visit("click StartButton", 1);
            visit("click StartButton\nwait 1\nclick StatisticsButton\nwait 1\nclick ResetButton", 2);
            visit("click OptionButton\nwait 1\nclick ModeButton\nwait 1\nkey Escape\nwait 0.5\nclick LanguageButton",
                  2);
            script += "click ThemeButton\nwait 1\n";
            for (const nlohmann::json& id : ids)
                script += "click UITheme/Panel/Content/Grid/" + id.dump() + "\nwait 0.5\n";
            script += "key Escape\nwait 0.5\n";
        }
        script += "dump\n";
        spider.Write(script);
        if (!spider.ReadLine(120)) {
            state.SkipWithError("the tour never finished");
            break;
        }
        residentMb = ::bench::ResidentMegabytes(spider.pid());
        peakMb = ::bench::PeakResidentMegabytes(spider.pid());
        spider.Write("quit\n");
        spider.Wait();
    }
    state.counters["rss_MB"] = residentMb;
    state.counters["peak_rss_MB"] = peakMb;
    state.SetLabel("target: < 120 MB");
}
BENCHMARK(MemoryAfterEveryScreenAndTheme)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
