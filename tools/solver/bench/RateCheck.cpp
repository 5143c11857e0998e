// solver-rate-check [--variant NAME] [--deals N] [--seed N]: solves a seeded set of deals, rates them, lets the
// greedy player (who cannot see face-down cards) play each one, and prints its win rate per fifth of the set
// ordered by difficulty rate, easiest first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "solver/DeckGenerator.h"
#include "solver/DifficultyRate.h"
#include "tools/solver/HeuristicPlayer.h"
#include "solver/DealLayout.h"
#include "solver/Solver.h"

namespace {

struct Rated {
    int rate;
    size_t steps;
    bool won;
};

void Check(const solver::Variant& variant, int deals, std::uint64_t seed) {
    solver::DeckGenerator generator(variant, seed);
    solver::Solver solver(solver::SolveLimits{.seconds = 0, .tables = 1000000});
    std::vector<Rated> rated;
    for (int n = 0; n < deals; ++n) {
        solver::Deck deck = generator.DealNumber(n);
        solver::SolveResult result = solver.Solve(variant, deck);
        if (!result.solved) continue;
        solver::DealLayout layout(variant, deck);
        bool won = solver::HeuristicPlayer::Play(layout).won;
        rated.push_back({solver::DifficultyRate::Of(layout, result.moves), result.moves.size(), won});
    }
    // The catalogue's order: by rate, ties by solution length.
    std::stable_sort(rated.begin(), rated.end(), [](const Rated& a, const Rated& b) {
        return a.rate != b.rate ? a.rate < b.rate : a.steps < b.steps;
    });
    std::printf("%-8s solved %zu of %d; player wins by fifth, easiest first:", variant.name.c_str(), rated.size(), deals);
    size_t fifth = rated.size() / 5;
    for (int q = 0; q < 5 && fifth > 0; ++q) {
        size_t begin = q * fifth, end = q == 4 ? rated.size() : begin + fifth;
        size_t wins = std::count_if(rated.begin() + begin, rated.begin() + end, [](const Rated& r) { return r.won; });
        std::printf("  %5.1f%%", 100.0 * wins / (end - begin));
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string only;
    int deals = 500;
    std::uint64_t seed = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--variant") only = argv[i + 1];
        else if (option == "--deals") deals = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::cerr << "solver-rate-check: unknown option " << option << "\n";
            return 2;
        }
    }
    for (auto name : solver::Variant::Names()) {
        if (only.empty() || only == name) Check(*solver::Variant::Named(name), deals, seed);
    }
    return 0;
}
