// Start-up time, peak memory and idle CPU of the real `spider` program, measured from outside.
#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::ChildProcess;

// CPU time of every thread of a running process, in seconds.
double RunningCpuSeconds(pid_t pid) {
    double total = 0;
    for (auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream stat(task.path() / "schedstat");
        long long runNanoseconds = 0;
        if (stat >> runNanoseconds) total += static_cast<double>(runNanoseconds) / 1e9;
    }
    return total;
}

double CpuSeconds(const rusage& usage) {
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The process's resident peak so far, from /proc: taken while it runs, not at its end.
double PeakMegabytesSoFar(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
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
        peakMegabytes = std::max(peakMegabytes, PeakMegabytesSoFar(spider.pid()));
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
        bool dealt = false;
        for (int poll = 0; poll < 200 && !dealt; ++poll) {
            spider.Write("frames 3\ndump\n");
            std::optional<std::string> line = spider.ReadLine();
            if (!line) break;
            const nlohmann::json dump = nlohmann::json::parse(*line);
            // The table plays by itself while the deal flies out.
            dealt = dump["play"]["state"] == "Started" && !dump["game"]["isAutoPlay"].get<bool>();
            gameSeconds = dump["time"].get<double>();
        }
        if (!dealt) {
            state.SkipWithError("the first deal never landed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        spider.Write("quit\n");
        peakMegabytes = std::max(peakMegabytes, spider.Wait().usage.ru_maxrss / 1024.0);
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
        double before = RunningCpuSeconds(spider.pid());
        auto from = Clock::now();
        std::this_thread::sleep_for(measured);
        double used = RunningCpuSeconds(spider.pid()) - before;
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

}  // namespace
