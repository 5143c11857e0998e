#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

namespace platform {

// The options of the `spider` program.
struct CommandLine {
    struct Size {
        int width = 0, height = 0;
        friend bool operator==(Size, Size) = default;
    };

    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;  // print every log line, also those below the game's log filter
    std::optional<Size> size;  // none: the default for the mode
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string script;  // "-" reads commands from stdin
    EnginePlatform platform = EnginePlatform::Desktop;
    Runtime::Options::ServiceAddresses services;
    std::string deviceFile;
    // For tests: the local calendar's day for the whole run.
    std::optional<std::chrono::year_month_day> today;
    bool devToolkit = false;
    bool frameRate = false;

    // Reads the arguments after the program name. Throws std::invalid_argument with a one-line reason
    // naming the offending option or value.
    static CommandLine Parse(const std::vector<std::string_view>& args);
    static std::string Usage();

    // A portrait window as tall as most of the desktop's usable height allows, never larger than the
    // reference screen.
    static Size DefaultWindowSize(Size usableDesktop);

    // The runtime set-up these options ask for; `windowSize` is used when no --size was given.
    Runtime::Options ToRuntimeOptions(Size windowSize) const;
};

}  // namespace platform
