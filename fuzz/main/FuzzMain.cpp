// The libFuzzer program: SPIDER_FUZZ_TARGET names the target it runs (see fuzz/run-fuzzers).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "platform/Log.h"

namespace {
const fuzz::FuzzTarget* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("SPIDER_FUZZ_TARGET");
    target = name ? fuzz::FindFuzzTarget(name) : nullptr;
    if (!target) {
        std::fprintf(stderr, "SPIDER_FUZZ_TARGET names no fuzz target: %s\n", name ? name : "(unset)");
        std::exit(2);
    }
    // The log is the readers' normal answer to bad input; printing it would only slow the run.
    platform::SetLogFilter(platform::LogLevel::Error);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SPIDER_ASSETS", SPIDER_FUZZ_ASSETS, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    target->entry(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
