#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/levelgen/LevelGenerator.h"

namespace {

// The shipped level files must be what the generator makes from seed 1 with its default budget, so that
// they can be regenerated; a change to the solver that alters its answers shows up here first.
TEST(LevelGeneratorTest, TheShippedFilesBeginWithWhatTheirSeedGives) {
    for (auto name : solver::Variant::Names()) {
        solver::Variant variant = *solver::Variant::Named(name);
        std::string path = std::string(SPIDER_LEVEL_DIR) + "/" + levelgen::LevelGenerator::FileName(variant);
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no level file " << path;
        // One entry a line after the opening bracket; the first is enough and spares parsing the whole file.
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        std::getline(in, line);
        if (!line.empty() && line.back() == ',') line.pop_back();
        auto shipped = nlohmann::ordered_json::parse(line);

        levelgen::LevelGenerator generator(variant, levelgen::GeneratorSettings{});
        auto made = generator.Entry(shipped["id"].get<std::uint64_t>() - 1);
        ASSERT_TRUE(made.has_value()) << name;
        EXPECT_EQ(*made, shipped) << name;
    }
}

}  // namespace
