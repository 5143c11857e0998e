// The fuzz targets' seeds and every input that once made one fail, replayed through the same entries without
// libFuzzer: in the sanitized test build a fault of a reader shows here as it did under the fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "fuzz/FuzzTargets.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = SPIDER_FUZZ_FOLDER;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzTargetsTest, EveryTargetHasSeedsAndEveryKeptFolderATarget) {
    std::set<std::string> named;
    for (const fuzz::FuzzTarget& target : fuzz::FuzzTargets()) {
        named.insert(std::string(target.name));
        EXPECT_FALSE(FilesIn(kFuzzFolder / "seeds" / target.name).empty()) << target.name << " has no seeds";
    }
    for (const char* kept : {"seeds", "regressions"})
        for (const auto& entry : fs::directory_iterator(kFuzzFolder / kept))
            EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path() << " names no fuzz target";
}

class FuzzReplayTest : public ::testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(FuzzReplayTest, SeedsAndFormerFailuresReadWithoutAFault) {
    const fuzz::FuzzTarget& target = GetParam();
    for (const char* kept : {"seeds", "regressions"})
        for (const fs::path& file : FilesIn(kFuzzFolder / kept / target.name)) {
            SCOPED_TRACE(file.string());
            target.entry(testsupport::ReadFile(file.string()));
        }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(fuzz::FuzzTargets().begin(), fuzz::FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
