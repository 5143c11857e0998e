// solver-bench [--set old|fresh|DIR]... [--variant NAME] [--time-limit S] [--jobs N] [--deals N]
// [--shortening-tables N] [--write-set DIR SEED]: solves the deal sets of each variant, one deal at a time on one
// core, checks every solution by replay and prints per set and variant: the share solved, proven-unwinnable and
// unresolved deals, the time per deal (median, p95, max; the median until the first win, before shortening; and
// the processor time, which a busy machine does not inflate), peak memory, and the moves of the
// solutions (median and max; and the median of the first wins). "old" is the set the solver was tuned on,
// "fresh" one made from a seed it never saw. With --jobs N, N worker processes take a set and variant each.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "solver/DeckGenerator.h"
#include "solver/ReplayChecker.h"
#include "solver/Solver.h"

namespace {

constexpr int kSetSize = 200;

const std::map<std::string, std::string> kNamedSets{
    {"old", SOLVER_BENCH_SET_DIR "/deals"},
    {"fresh", SOLVER_BENCH_SET_DIR "/fresh"},
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * (values.size() - 1) + 0.5)];
}

// The processor time this process has used: a worker solves on one thread, so on a busy machine this is what
// the deal cost, where the wall clock also counts the time other programs had the core.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void WriteSet(const std::string& dir, const solver::Variant& variant, std::uint64_t seed) {
    std::ofstream out(dir + "/" + variant.name + ".txt");
    solver::DeckGenerator generator(variant, seed);
    for (int n = 0; n < kSetSize; ++n) out << generator.DealNumber(n).ToText() << "\n";
}

struct Job {
    std::string setName;
    std::string dir;
    solver::Variant variant;
    int deals;  // the first this many of the set
};

// One line of figures, or a line starting "error".
std::string RunSet(const Job& job, const solver::SolveLimits& limits) {
    std::ifstream in(job.dir + "/" + job.variant.name + ".txt");
    if (!in) return "error: no deal set " + job.dir + "/" + job.variant.name + ".txt";
    solver::Solver solver(limits);
    std::vector<double> seconds, processorSeconds, firstWinSeconds, moves, firstWinMoves;
    int solved = 0, unwinnable = 0, replayFailures = 0;
    std::string line;
    while (static_cast<int>(seconds.size()) < job.deals && std::getline(in, line)) {
        std::string error;
        solver::Deck deck = solver::Deck::Parse(line, job.variant, error);
        if (deck.IsEmpty()) return "error: bad line in set: " + error;
        double processorBefore = ProcessorSeconds();
        solver::SolveResult result = solver.Solve(job.variant, deck);
        processorSeconds.push_back(ProcessorSeconds() - processorBefore);
        seconds.push_back(result.seconds);
        if (result.unwinnable) ++unwinnable;
        if (!result.solved) continue;
        ++solved;
        firstWinSeconds.push_back(result.firstWinSeconds);
        moves.push_back(static_cast<double>(result.moves.size()));
        firstWinMoves.push_back(static_cast<double>(result.firstWinMoves));
        std::vector<std::string> texts;
        for (const auto& move : result.moves) texts.push_back(move.ToText());
        if (!solver::ReplayChecker(job.variant, deck).Replay(texts).won) ++replayFailures;
    }
    int deals = static_cast<int>(seconds.size());
    if (deals == 0) return "error: empty deal set";
    char text[640];
    std::snprintf(text, sizeof text,
                  "%-5s %-8s deals %3d  solved %5.1f%%  proven unwinnable %d  unresolved %d  "
                  "time median %.3f s p95 %.3f s max %.3f s (first win median %.3f s; processor median %.3f s "
                  "max %.3f s)  peak memory %ld MiB  moves median %.0f max %.0f (first win median %.0f)  "
                  "replay failures %d",
                  job.setName.c_str(), job.variant.name.c_str(), deals, 100.0 * solved / deals, unwinnable,
                  deals - solved - unwinnable, Percentile(seconds, 0.5), Percentile(seconds, 0.95),
                  Percentile(seconds, 1.0), Percentile(firstWinSeconds, 0.5), Percentile(processorSeconds, 0.5),
                  Percentile(processorSeconds, 1.0), PeakMemoryMiB(),
                  Percentile(moves, 0.5), Percentile(moves, 1.0), Percentile(firstWinMoves, 0.5), replayFailures);
    return replayFailures == 0 ? text : std::string(text) + "\nerror: a solution did not replay to a win";
}

// Runs every job in its own child process, `jobs` at a time, so that each one's peak memory is its own, and
// prints their lines in job order as soon as they are known. False when a job reported an error or did not
// finish.
bool RunAll(const std::vector<Job>& all, const solver::SolveLimits& limits, int jobs) {
    std::vector<std::string> lines(all.size());
    std::vector<bool> done(all.size(), false);
    std::map<pid_t, std::pair<size_t, int>> running;  // child -> job and the pipe it writes its line to
    size_t next = 0, printed = 0;
    bool ok = true;
    while (printed < all.size()) {
        while (next < all.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) return false;
            std::fflush(stdout);
            pid_t pid = fork();
            if (pid < 0) return false;
            if (pid == 0) {
                close(fds[0]);
                // One line of a few hundred bytes fits the pipe's buffer, so the child never waits on it.
                std::string text = RunSet(all[next], limits) + "\n";
                ssize_t written = write(fds[1], text.data(), text.size());
                _exit(written == static_cast<ssize_t>(text.size()) && text.find("error") == std::string::npos ? 0 : 1);
            }
            close(fds[1]);
            running[pid] = {next++, fds[0]};
        }
        int status = 0;
        pid_t pid = wait(&status);
        if (pid < 0) return false;
        auto [index, fd] = running.at(pid);
        running.erase(pid);
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) lines[index].append(buffer, n);
        close(fd);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
        if (lines[index].empty()) lines[index] = "error: " + all[index].setName + " " + all[index].variant.name + " did not finish\n";
        done[index] = true;
        for (; printed < all.size() && done[printed]; ++printed) std::fputs(lines[printed].c_str(), stdout);
        std::fflush(stdout);
    }
    return ok;
}

int Usage() {
    std::cerr << "usage: solver-bench [--set old|fresh|DIR]... [--variant NAME] [--time-limit S] [--jobs N]\n"
                 "                    [--deals N] [--shortening-tables N]\n"
                 "       solver-bench --write-set DIR SEED\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sets;
    std::string only;
    solver::SolveLimits limits;
    int jobs = 1, deals = kSetSize;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--write-set" && i + 2 < argc) {
            std::string dir = argv[i + 1];
            std::uint64_t seed = std::strtoull(argv[i + 2], nullptr, 10);
            for (auto name : solver::Variant::Names()) WriteSet(dir, *solver::Variant::Named(name), seed);
            return 0;
        }
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (option == "--set") sets.push_back(value);
        else if (option == "--variant") only = value;
        else if (option == "--time-limit") limits.seconds = std::atof(value.c_str());
        else if (option == "--jobs") jobs = std::max(1, std::atoi(value.c_str()));
        else if (option == "--deals") deals = std::max(1, std::atoi(value.c_str()));
        else if (option == "--shortening-tables") limits.shorteningTables = std::strtoull(value.c_str(), nullptr, 10);
        else return Usage();
    }
    if (sets.empty()) sets = {"old", "fresh"};
    if (!only.empty() && !solver::Variant::Named(only)) return Usage();
    std::vector<Job> all;
    for (const std::string& set : sets) {
        auto named = kNamedSets.find(set);
        for (auto name : solver::Variant::Names()) {
            if (!only.empty() && only != name) continue;
            all.push_back(Job{set, named != kNamedSets.end() ? named->second : set, *solver::Variant::Named(name), deals});
        }
    }
    return RunAll(all, limits, jobs) ? 0 : 1;
}
