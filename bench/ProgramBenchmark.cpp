// Start-up time, peak memory and idle CPU of the real `spider` program, measured from outside.
#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "bench/ProcessProbe.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::ChildProcess;

double CpuSeconds(const rusage& usage) {
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// From the start of the process to its first frame on the screen, which the renderer announces on standard
// error as it presents it; the resident peak is read at that moment. The end of that first frame's work
// (routines run after the picture is shown, such as setting up the table) is reported beside it, and the
// whole run's CPU time, the steadier figure on a busy machine.
void StartToFirstFrame(benchmark::State& state) {
    double peakMegabytes = 0, frameDoneMs = 0, cpuSeconds = 0;
    for (auto _ : state) {
        testsupport::TempDir data;
        auto started = Clock::now();
        ChildProcess spider(
            {SPIDER_BINARY, "--headless", "--verbose", "--seed", "1", "--data-dir", data.path(), "--script", "-"});
        spider.Write("frames 1\ndump\n");
        if (!spider.WaitForError("renderer: first frame drawn")) {
            state.SkipWithError("the first frame was never drawn");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        peakMegabytes = std::max(peakMegabytes, bench::PeakResidentMegabytes(spider.pid()));
        if (!spider.ReadLine()) {
            state.SkipWithError("no dump after the first frame");
            break;
        }
        frameDoneMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        spider.Write("quit\n");
        cpuSeconds += CpuSeconds(spider.Wait().usage);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = peakMegabytes;
    state.counters["first_frame_done_ms"] = frameDoneMs / runs;
    state.counters["process_cpu_ms"] = 1000 * cpuSeconds / runs;
    state.SetLabel("targets: < 100 ms (loading screen < 150 ms), < 60 MB");
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Runs frames until the deal under way has landed (the table plays by itself while it flies out); the game
// dump then, or none when it never lands.
std::optional<nlohmann::json> UntilDealt(ChildProcess& spider) {
    for (int poll = 0; poll < 200; ++poll) {
        spider.Write("frames 3\ndump\n");
        std::optional<std::string> line = spider.ReadLine();
        if (!line) return std::nullopt;
        const nlohmann::json dump = nlohmann::json::parse(*line);
        if (dump["play"]["state"] == "Started" && !dump["game"]["isAutoPlay"].get<bool>()) return dump;
    }
    return std::nullopt;
}

// A first play from the start of the process until the deal has landed: the loading screen paces itself on
// the game clock, so the game time at that frame is the wait a player sees, and the wall time of the
// headless run (which does not sleep between frames, but dumps the state every 3 frames) bounds the work
// behind it.
void StartToDealtTable(benchmark::State& state) {
    double gameSeconds = 0, peakMegabytes = 0;
    for (auto _ : state) {
        testsupport::TempDir data;
        auto started = Clock::now();
        ChildProcess spider({SPIDER_BINARY, "--headless", "--seed", "1", "--data-dir", data.path(), "--script", "-"});
        std::optional<nlohmann::json> dealt = UntilDealt(spider);
        if (!dealt) {
            state.SkipWithError("the first deal never landed");
            break;
        }
        gameSeconds = (*dealt)["time"].get<double>();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        // Read from the program itself: a spawned child's ru_maxrss is charged the bench program's size.
        peakMegabytes = std::max(peakMegabytes, bench::PeakResidentMegabytes(spider.pid()));
        spider.Write("quit\n");
        spider.Wait();
    }
    state.counters["game_seconds_to_dealt"] = gameSeconds;
    state.counters["peak_rss_MB"] = peakMegabytes;
    state.SetLabel("target: < 2 s game time, almost all of it the loading screen; < 120 MB");
}
BENCHMARK(StartToDealtTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A window with nothing moving, under the dummy video driver, on the real-time clock: measured once the
// loading screen has finished and the first deal has landed.
void IdleWindowCpu(benchmark::State& state) {
    const auto settle = std::chrono::seconds(8), measured = std::chrono::seconds(4);
    double worstPercent = 0;
    for (auto _ : state) {
        testsupport::TempDir data;
        ChildProcess spider({"/usr/bin/env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", SPIDER_BINARY,
                             "--size", "720x1280", "--data-dir", data.path()});
        std::this_thread::sleep_for(settle);
        double before = bench::CpuSeconds(spider.pid());
        auto from = Clock::now();
        std::this_thread::sleep_for(measured);
        double used = bench::CpuSeconds(spider.pid()) - before;
        double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
        state.SetIterationTime(elapsed);
        worstPercent = std::max(worstPercent, 100 * used / elapsed);
        spider.Signal(SIGKILL);
        spider.Wait();
    }
    state.counters["cpu_percent_of_one_core"] = worstPercent;
    state.SetLabel("target: < 1 %");
}
BENCHMARK(IdleWindowCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

// Resident memory of a headless game once its table is dealt, and after a hundred new games in the same
// process, each asked for as a player does (the start-game box's new-game button) and played until dealt.
void ResidentMemoryOverNewGames(benchmark::State& state) {
    constexpr int kGames = 100;
    double dealtMegabytes = 0, afterTenMegabytes = 0, afterAllMegabytes = 0;
    for (auto _ : state) {
        testsupport::TempDir data;
        ChildProcess spider({SPIDER_BINARY, "--headless", "--seed", "1", "--data-dir", data.path(), "--script", "-"});
        std::optional<nlohmann::json> dealt = UntilDealt(spider);
        if (!dealt) {
            state.SkipWithError("the first deal never landed");
            return;
        }
        dealtMegabytes = bench::ResidentMegabytes(spider.pid());
        for (int game = 1; game <= kGames; ++game) {
            spider.Write("click StartButton\nwait 1\nclick NewGameButton\nwait 0.5\n");
            std::optional<nlohmann::json> next = UntilDealt(spider);
            if (!next || (*next)["game"]["levelCode"] == (*dealt)["game"]["levelCode"]) {
                state.SkipWithError("a new game was not dealt");
                return;
            }
            dealt = next;
            if (game == 10) afterTenMegabytes = bench::ResidentMegabytes(spider.pid());
        }
        afterAllMegabytes = bench::ResidentMegabytes(spider.pid());
        spider.Write("quit\n");
        spider.Wait();
    }
    state.counters["dealt_rss_MB"] = dealtMegabytes;
    state.counters["after_10_games_rss_MB"] = afterTenMegabytes;
    state.counters["after_100_games_rss_MB"] = afterAllMegabytes;
    state.SetLabel("targets: dealt < 60 MB, flat from the 10th game to the 100th");
}
BENCHMARK(ResidentMemoryOverNewGames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
