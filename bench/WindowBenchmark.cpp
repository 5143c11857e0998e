// The real program in a real window: an X server of its own (Xvfb, with Mesa's software OpenGL as the only
// OpenGL there is) and a pointer that clicks in it (xdotool), measured from outside through /proc.
#include <benchmark/benchmark.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ProcessProbe.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

using testsupport::ChildProcess;

constexpr const char* kWindowSize = "720x1280";

struct Point {
    double x, y;
};

// The centre of the stock's top pile (the one pile whose cards all lie face down) on a table of the window's
// size, from the dump of a headless run: the same size lays the table out the same way.
std::optional<Point> StockCentre() {
    testsupport::TempDir data;
    auto run = ChildProcess::Run({SPIDER_BINARY, "--headless", "--size", kWindowSize, "--data-dir", data.path(),
                                  "--script", "-"},
                                 "wait 4\npeek game\nquit\n");
    const nlohmann::json dump = nlohmann::json::parse(run.out, nullptr, false);
    if (dump.is_discarded()) return std::nullopt;
    std::optional<Point> centre;
    for (const auto& pile : dump["game"]["piles"]) {
        const auto& cards = pile["cards"];
        bool faceDown = !cards.empty();
        for (const auto& card : cards) faceDown = faceDown && !card["up"].get<bool>();
        const auto& r = pile["rect"];
        if (faceDown) centre = Point{r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
    }
    return centre;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string Run(const std::string& display, std::vector<std::string> command) {
    command.insert(command.begin(), {"/usr/bin/env", "DISPLAY=" + display});
    return ChildProcess::Run(command).out;
}

// One player's session: the game starts and deals, the player taps the stock once, then leaves the window
// alone with the clock running until the idle hint glows.
void GameInARealWindow(benchmark::State& state) {
    const auto xvfb = bench::FindProgram("Xvfb"), xdotool = bench::FindProgram("xdotool");
    if (!xvfb || !xdotool) {
        state.SkipWithError("skipped: no Xvfb or xdotool installed (scripts/install-deps installs both)");
        return;
    }
    const std::optional<Point> stock = StockCentre();
    if (!stock) {
        state.SkipWithError("no stock in the headless dump");
        return;
    }
    ChildProcess server({*xvfb, "-displayfd", "1", "-screen", "0", "1280x1400x24", "-nolisten", "tcp"});
    const std::optional<std::string> number = server.ReadLine();
    if (!number) {
        state.SkipWithError("the virtual X server did not start");
        return;
    }
    const std::string display = ":" + *number;
    double peakMegabytes = 0;
    std::vector<double> dealCpuMs;
    int threads = 0;
    std::string threadNames;
    bench::Activity clock, glow;
    for (auto _ : state) {
        testsupport::TempDir data;
        ChildProcess spider({"/usr/bin/env", "DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", SPIDER_BINARY, "--size",
                             kWindowSize, "--data-dir", data.path()});
        Sleep(8);  // the loading screen and the first deal
        threads = std::max(threads, bench::ThreadCount(spider.pid()));
        threadNames = bench::ThreadNames(spider.pid());
        std::string window = Run(display, {*xdotool, "search", "--sync", "--pid", std::to_string(spider.pid())});
        window = window.substr(0, window.find('\n'));
        const double cpuBefore = bench::CpuSeconds(spider.pid());
        Run(display, {*xdotool, "mousemove", "--window", window, std::to_string(static_cast<int>(stock->x)),
                      std::to_string(static_cast<int>(stock->y)), "click", "1"});
        Sleep(2);  // the deal's flight is over well within this
        dealCpuMs.push_back(1000 * (bench::CpuSeconds(spider.pid()) - cpuBefore));
        Sleep(2);  // the sound device is let go after the deal's sound
        const bench::Activity running = bench::Measure(spider.pid(), 8);
        Sleep(3.5);  // the idle hint glows 15 s after the last touch, for 3 s
        const bench::Activity glowing = bench::Measure(spider.pid(), 2);
        clock = {std::max(clock.cpuPercent, running.cpuPercent), std::max(clock.wakeUpsPerSecond, running.wakeUpsPerSecond)};
        glow = {std::max(glow.cpuPercent, glowing.cpuPercent), std::max(glow.wakeUpsPerSecond, glowing.wakeUpsPerSecond)};
        peakMegabytes = std::max(peakMegabytes, bench::PeakResidentMegabytes(spider.pid()));
        spider.Signal(SIGTERM);  // saves the game under way, as closing the window does
        spider.Wait();
        // The saved game says whether the tap dealt and the clock ran.
        auto restored = ChildProcess::Run({SPIDER_BINARY, "--headless", "--data-dir", data.path(), "--script", "-"},
                                          "frames 1\npeek game\nquit\n");
        const nlohmann::json game = nlohmann::json::parse(restored.out, nullptr, false);
        if (game.is_discarded() || game["game"]["step"].get<int>() < 1 || game["game"]["time"].get<int>() < 15) {
            state.SkipWithError("the stock tap did not deal, or the clock did not run");
            return;
        }
    }
    state.counters["peak_rss_MB"] = peakMegabytes;
    state.counters["threads"] = threads;
    // One deal's CPU swings with the machine's load: the median of the runs is the figure, the worst beside it.
    std::sort(dealCpuMs.begin(), dealCpuMs.end());
    state.counters["deal_cpu_ms_median"] = dealCpuMs[dealCpuMs.size() / 2];
    state.counters["deal_cpu_ms_worst"] = dealCpuMs.back();
    state.counters["clock_cpu_percent"] = clock.cpuPercent;
    state.counters["clock_wakeups_per_s"] = clock.wakeUpsPerSecond;
    state.counters["glow_cpu_percent"] = glow.cpuPercent;
    state.counters["glow_wakeups_per_s"] = glow.wakeUpsPerSecond;
    state.SetLabel("targets: < 100 MB, no idle thread pool, clock < 0.1 % and <= 2 wake-ups/s, glow < 2 %, deal < 60 ms (median of the runs); threads: " +
                   threadNames);
}
BENCHMARK(GameInARealWindow)->Unit(benchmark::kSecond)->Iterations(5);

}  // namespace
