#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/levelgen/LevelGenerator.h"

namespace {

// The shipped short-game files must be what the generator makes from seed 1 with its default budgets, so that
// they can be made again; a change to the solver that alters its answers shows up here first. Spider entries are
// not checked: one costs seconds of shortening, far too long for the sanitizer build.
TEST(LevelGeneratorTest, TheShippedFilesHoldWhatTheirSeedGives) {
    for (auto name : {"zandor1", "zandor2"}) {
        solver::Variant variant = *solver::Variant::Named(name);
        std::string path = std::string(SPIDER_LEVEL_DIR) + "/" + levelgen::LevelGenerator::FileName(variant);
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no level file " << path;
        // One entry a line after the opening bracket. The easiest of the first ten keeps the check quick and
        // spares parsing the whole file.
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        nlohmann::ordered_json shipped;
        for (int n = 0; n < 10 && std::getline(in, line) && line != "]"; ++n) {
            if (line.back() == ',') line.pop_back();
            auto entry = nlohmann::ordered_json::parse(line);
            if (shipped.is_null() || entry["difficultyRate"] < shipped["difficultyRate"]) shipped = std::move(entry);
        }
        ASSERT_FALSE(shipped.is_null()) << path;

        levelgen::LevelGenerator generator(variant, levelgen::GeneratorSettings{});
        auto made = generator.Entry(shipped["id"].get<std::uint64_t>() - 1);
        ASSERT_TRUE(made.has_value()) << name;
        EXPECT_EQ(*made, shipped) << name;
    }
}

}  // namespace
