#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/CommandLine.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/ScriptDriver.h"
#include "play/GameDump.h"
#include "player/LocalTime.h"
#include "screens/GameScene.h"

namespace {

platform::CommandLine::Size UsableDesktop() {
    platform::CommandLine::Size size{720, 1280};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return size;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) size = {bounds.w, bounds.h};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

int Fail(const std::string& reason, int code) {
    std::fprintf(stderr, "spider: %s\n", reason.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == platform::Renderer::PROBE_ARGUMENT) return platform::Renderer::RunProbe();
    // Decoded pictures are large and many are let go soon: a fixed threshold maps each on its own and gives it
    // back to the system when freed, where glibc's rising threshold would keep them in its heaps for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    platform::CommandLine line;
    try {
        line = platform::CommandLine::Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        return Fail(e.what(), 2);
    }
    if (line.help) {
        std::fputs(platform::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("spider %s\n", platform::Device::BuiltVersion());
        return 0;
    }
    platform::PrintEveryLogLine(line.verbose);
    // A player's terminal shows only what went wrong; the game narrows this to errors once it runs.
    platform::SetLogFilter(platform::LogLevel::Warning);
    // Open the script before anything is set up, so that a wrong name leaves nothing behind.
    std::ifstream scriptFile;
    if (!line.script.empty() && line.script != "-") {
        scriptFile.open(line.script);
        if (!scriptFile) return Fail("cannot read the script " + line.script, 2);
    }
    try {
        bool needsDesktop = !line.headless && !line.size;
        platform::Runtime::Options options = line.ToRuntimeOptions(
            needsDesktop ? platform::CommandLine::DefaultWindowSize(UsableDesktop()) : platform::CommandLine::Size{});
        options.quitOnSignals = true;
        platform::Runtime runtime(options);
        if (line.today) TorvelGame::LocalTime::Pin(std::chrono::local_days{*line.today} + std::chrono::hours(12));
        TorvelGame::GameScene::Build();
        if (line.script.empty()) {
            runtime.RunLoop();
            return 0;
        }
        TorvelGame::GameDump::Register();
        platform::ScriptDriver driver(runtime, std::cout);
        try {
            if (line.script == "-")
                driver.Run(STDIN_FILENO);
            else
                driver.Run(scriptFile);
        } catch (const platform::ScriptDriver::Error& e) {
            runtime.Quit();
            return Fail("script " + line.script + ": " + e.what(), 1);
        }
        // The end of the script ends the program as a close does.
        runtime.Quit();
    } catch (const std::exception& e) {
        return Fail(e.what(), 1);
    }
    return 0;
}
