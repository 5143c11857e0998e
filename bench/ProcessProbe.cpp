/*
 * Reads a process's costs from /proc: CPU time, sleep counts and names come from walking its
 * per-thread folders, memory from the process's own status file. Nothing is kept between calls, so
 * a thread that ends takes its figures with it, and a figure that cannot be read counts as zero.
 * Measure turns two readings around a sleep into rates, while FindProgram stands apart and
 * searches PATH.
 */
#include "bench/ProcessProbe.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace bench {
namespace {

// The error code makes a task folder that cannot be opened give an empty list instead of an
// exception, so sums over it come out as 0.
std::vector<std::filesystem::path> Threads(pid_t pid) {
    std::vector<std::filesystem::path> threads;
    std::error_code error;
    for (auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        threads.push_back(task.path());
    return threads;
}

// A "Key:   value kB" line of a status file, as a number.
std::optional<double> StatusValue(const std::filesystem::path& file, const std::string& key) {
    std::ifstream status(file);
    // The colon keeps a key from matching a longer one that starts with it; stod skips the padding
    // and stops before the unit, so "VmRSS:   2048 kB" gives 2048.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1));
    return std::nullopt;
}

}  // namespace

double CpuSeconds(pid_t pid) {
    double total = 0;
    for (auto& thread : Threads(pid)) {
        std::ifstream stat(thread / "schedstat");
        // The first field of schedstat is the time spent on a CPU in nanoseconds: 1500000000 adds
        // 1.5 seconds.
        long long runNanoseconds = 0;
        if (stat >> runNanoseconds) total += static_cast<double>(runNanoseconds) / 1e9;
    }
    return total;
}

namespace {

// Each thread's count of going to sleep, by thread id.
std::map<std::string, long long> SleepsByThread(pid_t pid) {
    std::map<std::string, long long> sleeps;
    for (auto& thread : Threads(pid))
        sleeps[thread.filename()] = static_cast<long long>(StatusValue(thread / "status", "voluntary_ctxt_switches").value_or(0));
    return sleeps;
}

}  // namespace

int ThreadCount(pid_t pid) { return static_cast<int>(Threads(pid).size()); }

std::string ThreadNames(pid_t pid) {
    std::map<std::string, int> names;
    for (auto& thread : Threads(pid)) {
        std::ifstream comm(thread / "comm");
        std::string name;
        std::getline(comm, name);
        // A pool's workers are numbered: "llvmpipe-0", "llvmpipe-1", ... count as one name.
        while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == '-'))
            name.pop_back();
        ++names[name];
    }
    std::ostringstream out;
    for (auto& [name, count] : names) out << (out.tellp() > 0 ? ", " : "") << name << " x" << count;
    return out.str();
}

double ResidentMegabytes(pid_t pid) {
    return StatusValue("/proc/" + std::to_string(pid) + "/status", "VmRSS").value_or(0) / 1024.0;
}

double PeakResidentMegabytes(pid_t pid) {
    return StatusValue("/proc/" + std::to_string(pid) + "/status", "VmHWM").value_or(0) / 1024.0;
}

Activity Measure(pid_t pid, double seconds) {
    using Clock = std::chrono::steady_clock;
    const double cpu = CpuSeconds(pid);
    const std::map<std::string, long long> before = SleepsByThread(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    // A thread that started meanwhile counts whole; one that ended took its count with it.
    long long wakeUps = 0;
    for (auto& [thread, sleeps] : SleepsByThread(pid)) {
        auto earlier = before.find(thread);
        wakeUps += sleeps - (earlier == before.end() ? 0 : earlier->second);
    }
    // The share is of one core: 2 seconds of CPU over 4 elapsed give 50, and several busy threads
    // can pass 100.
    return {100 * (CpuSeconds(pid) - cpu) / elapsed, static_cast<double>(wakeUps) / elapsed};
}

std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    // Folders are tried in PATH order and the first match wins; an unset PATH runs no pass and
    // gives nullopt.
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

}  // namespace bench
