// The whole game scene for benchmarks of its screens: the build tree's assets and the timing of a dialog's
// opening frames.
#pragma once

#include <algorithm>
#include <any>
#include <chrono>
#include <string>

#include "app/UIDialog.h"
#include "app/UIManager.h"
#include "platform/Runtime.h"

namespace TorvelGame::bench {

// Headless options on that data folder with the build tree's assets, which sit beside the program; `drawn` draws
// every frame into the offscreen software surface, as a headless run does.
platform::Runtime::Options SceneOptions(const std::string& dataDir, bool drawn);

// Seconds of the longest frame from the one on which the dialog is asked for (with `data`) to the one after it
// has filled itself in at the end of its opening clip.
template <class Dialog>
double LongestOpeningFrame(platform::Runtime& runtime, std::any data = {}) {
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
        ui.Show<Dialog>(std::move(data));
        runtime.Step();
    });
    // The dialog is idle again once its opening clip is over and it has filled itself in.
    while (dialog.GetReadyState() != dog::ReadyState::IDLE) frame([&] { runtime.Step(); });
    frame([&] { runtime.Step(); });
    return longest;
}

}  // namespace TorvelGame::bench
