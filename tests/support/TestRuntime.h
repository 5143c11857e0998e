#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace testsupport {

// A fresh temporary folder, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

// Options of a headless runtime on a fixed 1/60 s frame, seeded, with its own data folder.
platform::Runtime::Options HeadlessOptions(const std::string& dataDir);

// Steps the runtime's frames until the condition holds. Outside services answer in real time, so the guard is on
// the wall clock, generous for a loaded machine running the sanitizer build: false after `seconds`.
bool StepUntil(platform::Runtime& runtime, const std::function<bool()>& condition, double seconds = 60);
// The same, until also every web transfer has ended: a request the server has seen may still be on its way back.
bool StepUntilAnswered(platform::Runtime& runtime, const std::function<bool()>& condition, double seconds = 60);

// Base fixture: every test gets a new current runtime and an empty data folder.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;
    platform::Runtime& runtime() { return *runtime_; }
    const std::string& dataDir() const { return dataDir_.path(); }
    // Ends the current runtime and starts another on the same data folder (an app restart).
    void Restart();

    TempDir dataDir_;
    std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace testsupport
