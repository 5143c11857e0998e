// solver-bench [--set DIR] [--variant NAME] [--time-limit S] [--write-set SEED]: solves the fixed deal set of each
// variant on one core, checks every solution by replay and prints the share solved and the time per deal.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "solver/DeckGenerator.h"
#include "solver/ReplayChecker.h"
#include "solver/Solver.h"

namespace {

constexpr int kSetSize = 200;

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(share * (values.size() - 1) + 0.5);
    return values[at];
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

bool RunSet(const std::string& dir, const solver::Variant& variant, const solver::SolveLimits& limits) {
    std::ifstream in(dir + "/" + variant.name + ".txt");
    if (!in) {
        std::cerr << "solver-bench: no deal set " << dir << "/" << variant.name << ".txt\n";
        return false;
    }
    solver::Solver solver(limits);
    std::vector<double> seconds;
    int solved = 0, unwinnable = 0, replayFailures = 0;
    std::uint64_t nodes = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::string error;
        solver::Deck deck = solver::Deck::Parse(line, variant, error);
        if (deck.IsEmpty()) {
            std::cerr << "solver-bench: bad line in set: " << error << "\n";
            return false;
        }
        solver::SolveResult result = solver.Solve(solver::DealLayout(variant, deck));
        seconds.push_back(result.seconds);
        nodes += result.nodes;
        if (result.unwinnable) ++unwinnable;
        if (!result.solved) continue;
        ++solved;
        std::vector<std::string> texts;
        for (const auto& move : result.moves) texts.push_back(move.ToText());
        if (!solver::ReplayChecker(variant, deck).Replay(texts).won) ++replayFailures;
    }
    int deals = static_cast<int>(seconds.size());
    int unresolved = deals - solved - unwinnable;
    // Proven-unwinnable deals stay in every figure; the last share only shows what is left to win.
    std::printf("%-8s deals %3d  solved %5.1f%%  proven unwinnable %d  unresolved %d  solved excluding unwinnable %5.1f%%  "
                "median %.3f s  p95 %.3f s  max %.3f s  nodes/deal %llu  replay failures %d  peak memory %ld MiB\n",
                variant.name.c_str(), deals, 100.0 * solved / deals, unwinnable, unresolved,
                100.0 * solved / (deals - unwinnable), Percentile(seconds, 0.5),
                Percentile(seconds, 0.95), *std::max_element(seconds.begin(), seconds.end()),
                static_cast<unsigned long long>(nodes / seconds.size()), replayFailures, PeakMemoryMiB());
    std::fflush(stdout);
    return replayFailures == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = SOLVER_BENCH_SET_DIR;
    std::string only;
    solver::SolveLimits limits;
    limits.seconds = 10;
    long long writeSeed = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--set") dir = argv[i + 1];
        else if (option == "--variant") only = argv[i + 1];
        else if (option == "--time-limit") limits.seconds = std::atof(argv[i + 1]);
        else if (option == "--write-set") writeSeed = std::atoll(argv[i + 1]);
        else {
            std::cerr << "solver-bench: unknown option " << option << "\n";
            return 2;
        }
    }
    bool ok = true;
    for (auto name : solver::Variant::Names()) {
        if (!only.empty() && only != name) continue;
        solver::Variant variant = *solver::Variant::Named(name);
        if (writeSeed >= 0) WriteSet(dir, variant, static_cast<std::uint64_t>(writeSeed));
        else ok = RunSet(dir, variant, limits) && ok;
    }
    return ok ? 0 : 1;
}
