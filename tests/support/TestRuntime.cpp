/*
 * Gives tests a disposable data folder, a record of the log and a headless runtime that they step
 * themselves. RuntimeTest joins the folder and the runtime, and the StepUntil functions run frames
 * until an outside event has had its effect.
 */
#include "tests/support/TestRuntime.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/WebClient.h"

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spider-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern is the real path only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

LogCapture::LogCapture() {
    // The observer holds `this`, so it must be removed before the object goes.
    id_ = platform::AddLogObserver([this](platform::LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { platform::RemoveLogObserver(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line with the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

bool StepUntil(platform::Runtime& runtime, const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Tested before the first step, so a condition that already holds costs no frame.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool StepUntilAnswered(platform::Runtime& runtime, const std::function<bool()>& condition, double seconds) {
    const auto answered = [&] { return condition() && runtime.web().activeCount() == 0; };
    return StepUntil(runtime, answered, seconds);
}

platform::Runtime::Options HeadlessOptions(const std::string& dataDir) {
    platform::Runtime::Options options;
    options.headless = true;
    options.fixedFps = 60;
    options.seed = 1;
    options.dataDir = dataDir;
    if (const char* assets = std::getenv("SPIDER_ASSETS")) options.assetsDir = assets;
    return options;
}

RuntimeTest::RuntimeTest() {
    platform::SetLogFilter(platform::LogLevel::Error);
    runtime_ = std::make_unique<platform::Runtime>(HeadlessOptions(dataDir_.path()));
}

RuntimeTest::~RuntimeTest() { runtime_.reset(); }

void RuntimeTest::Restart() {
    // The old runtime must be gone before the next is built, or two would share the data folder
    // for a moment.
    runtime_.reset();
    runtime_ = std::make_unique<platform::Runtime>(HeadlessOptions(dataDir_.path()));
}

}  // namespace testsupport
