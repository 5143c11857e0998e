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
    // Table budgets rather than a time limit, so that the same seed gives the same files on any machine. The
    // shortening gets a sixteenth of the solver's default, so that the files' 24,000 deals take about an hour on
    // six threads, for about a quarter more moves in four suits and a few per cent more in one and two.
    solver::SolveLimits limits{.seconds = 0, .tables = 10000000, .shorteningTables = 1000000};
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
