#include "tools/levelverify/ParallelVerifier.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/Runtime.h"
#include "platform/Strings.h"

namespace TorvelGame {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A headless runtime with nothing drawn and a data folder of its own, removed afterwards. One frame is a
// second of game time: every wait and card flight of the rules ends within the frame it starts in, so a
// replay takes about one frame per dealt or collected card instead of dozens per step.
class ScratchRuntime {
public:
    ScratchRuntime() {
        std::string pattern = (fs::temp_directory_path() / "levelverify-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dataDir_ = pattern;
        platform::Runtime::Options options;
        options.headless = true;
        options.render = false;
        options.fixedFps = 1;
        options.seed = 1;
        options.dataDir = dataDir_;
        runtime_ = std::make_unique<platform::Runtime>(options);
    }
    ~ScratchRuntime() {
        runtime_.reset();
        std::error_code ignored;
        fs::remove_all(dataDir_, ignored);
    }
    ScratchRuntime(const ScratchRuntime&) = delete;
    ScratchRuntime& operator=(const ScratchRuntime&) = delete;

private:
    std::string dataDir_;
    std::unique_ptr<platform::Runtime> runtime_;
};

Json ToJson(const LevelVerifier::Report& report) {
    return {{"replayed", report.replayed}, {"won", report.won}, {"failures", report.failures}};
}

LevelVerifier::Report FromJson(const Json& json) {
    LevelVerifier::Report report;
    report.replayed = json.at("replayed").get<int>();
    report.won = json.at("won").get<int>();
    report.failures = json.at("failures").get<std::vector<std::string>>();
    return report;
}

void WriteAll(int fd, const std::string& text) {
    for (size_t written = 0; written < text.size();) {
        ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

// The worker's whole life: replays its slice on a table of its own and writes the report, or the reason it
// could not, as one JSON object. Never returns, so the parent's destructors and exit handlers stay its own.
[[noreturn]] void RunWorker(int fd, int difficulty, const std::vector<LevelOriginal>& entries,
                            const std::vector<size_t>& positions) {
    int status = 0;
    Json result;
    try {
        ScratchRuntime scratch;
        result = ToJson(LevelVerifier(difficulty).ReplayAt(entries, positions));
    } catch (const std::exception& error) {
        result = {{"error", error.what()}};
        status = 1;
    }
    WriteAll(fd, result.dump());
    close(fd);
    std::fflush(nullptr);
    _exit(status);
}

std::string ExitText(int status) {
    if (WIFSIGNALED(status)) return platform::Format("killed by signal {0}", WTERMSIG(status));
    return platform::Format("exit status {0}", WEXITSTATUS(status));
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
};

}  // namespace

ParallelVerifier::ParallelVerifier(int workers) : workers_(std::max(workers, 1)) {}

LevelVerifier::Report ParallelVerifier::ReplayAll(int difficulty, const std::vector<LevelOriginal>& entries,
                                                  int sampleSize) const {
    const std::vector<size_t> positions = LevelVerifier::SamplePositions(entries.size(), sampleSize);
    const size_t count = std::clamp<size_t>(positions.size(), 1, workers_);
    // Output the children inherit unwritten would be written again by each of them.
    std::fflush(nullptr);
    std::vector<Worker> workers;
    std::string startError;
    for (size_t w = 0; w < count && startError.empty(); ++w) {
        std::vector<size_t> slice(positions.begin() + w * positions.size() / count,
                                  positions.begin() + (w + 1) * positions.size() / count);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            startError = std::string("cannot make a pipe: ") + std::strerror(errno);
            break;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            for (const Worker& started : workers) close(started.fd);
            RunWorker(pipeEnds[1], difficulty, entries, slice);
        }
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            startError = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        workers.push_back({pid, pipeEnds[0]});
    }

    // Every started worker is read and reaped, even after a failure, so none is left behind.
    LevelVerifier::Report merged;
    std::string firstError = startError;
    for (size_t w = 0; w < workers.size(); ++w) {
        std::string text = ReadAll(workers[w].fd);
        close(workers[w].fd);
        int status = 0;
        waitpid(workers[w].pid, &status, 0);
        const std::string name = platform::Format("worker {0} of {1}", w + 1, count);
        Json result = Json::parse(text, nullptr, false);
        std::string error;
        if (result.is_object() && result.contains("error"))
            error = name + ": " + result["error"].get<std::string>();
        else if (!result.is_object() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            error = name + " ended without a report (" + ExitText(status) + ")";
        if (!error.empty()) {
            if (firstError.empty()) firstError = error;
            continue;
        }
        LevelVerifier::Report part = FromJson(result);
        merged.replayed += part.replayed;
        merged.won += part.won;
        merged.failures.insert(merged.failures.end(), part.failures.begin(), part.failures.end());
    }
    if (!firstError.empty()) throw std::runtime_error(firstError);
    return merged;
}

}  // namespace TorvelGame
