#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "tools/levelgen/LevelFile.h"
#include "solver/Solver.h"
#include "solver/Variant.h"

namespace levelgen {

struct GeneratorSettings {
    std::uint64_t seed = 1;
    int threads = 1;
    // Table budgets rather than a time limit, so that the same seed gives the same files on any machine; the
    // shortening has the solver's own budget, so the files hold the wins a solve at its defaults would keep.
    solver::SolveLimits limits{.seconds = 0, .tables = 10000000};
};

// Fills one level file with solved deals: deal numbers are tried in order on several threads, and the solved
// ones are appended in deal-number order, so the file is always the prefix of what the seed produces and a
// restarted run goes on after its last entry.
class LevelGenerator {
public:
    LevelGenerator(const solver::Variant& variant, GeneratorSettings settings);

    // Appends until the file holds `target` entries; returns how many it holds.
    size_t Fill(LevelFile& file, size_t target);

    // The level-file entry of one deal number, or none when the deal was not solved.
    std::optional<nlohmann::ordered_json> Entry(std::uint64_t dealNumber) const;

    static std::string FileName(const solver::Variant& variant);

private:
    solver::Variant variant_;
    GeneratorSettings settings_;
};

}  // namespace levelgen
