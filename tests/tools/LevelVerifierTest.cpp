#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "player/LevelOriginal.h"
#include "tests/support/TestRuntime.h"
#include "tools/levelbuilder/LevelHelper.h"
#include "tools/levelverify/LevelVerifier.h"
#include "tools/levelverify/ParallelVerifier.h"

namespace TorvelGame {
// Names the file in the test list instead of dumping the bytes of its entry.
void PrintTo(const LevelHelper::LevelFile& file, std::ostream* out) { *out << file.name; }
}  // namespace TorvelGame

using TorvelGame::LevelHelper;
using TorvelGame::LevelOriginal;
using TorvelGame::LevelVerifier;
using TorvelGame::ParallelVerifier;

namespace {

// A one-suit Zandor deal and the solution our solver found for it.
LevelOriginal SolvedZandorDeal() {
    return LevelOriginal::ParseList(R"([{"id": 7, "difficulty": 1, "steps": 52, "difficultyRate": 1484,
        "cards": [45,12,47,2,6,19,23,0,31,21,36,37,34,3,32,28,22,10,18,16,26,40,7,41,44,25,30,38,9,33,8,1,15,46,
                  17,43,14,5,29,35,27,4,13,42,39,20,11,24],
        "moves": ["T:5-4-1", "T:4-4-0", "T:4-3-5", "T:4-2-3", "T:2-4-4", "T:1-4-2", "T:5-3-1", "T:1-3-4", "T:2-5-4",
                  "T:4-0-2", "T:3-4-4", "T:3-3-4", "T:4-0-3", "T:3-2-0", "T:2-3-0", "T:2-2-3", "T:0-3-3", "T:5-2-3",
                  "T:0-2-5", "T:3-0-0", "T:0-1-2", "T:0-0-5", "T:2-2-1", "T:5-2-1", "T:5-1-1", "T:5-0-1", "M:16",
                  "T:2-2-1", "T:5-0-2", "T:1-4-4", "T:1-1-3", "T:0-0-1", "T:4-1-1", "M:15", "T:4-1-5", "T:4-0-0",
                  "T:3-4-0", "T:1-4-3", "T:5-0-1", "T:3-2-0", "T:2-3-0", "T:3-1-2", "T:2-1-1", "T:2-0-1", "T:0-0-1",
                  "M:14", "T:4-0-0", "T:2-0-5", "T:0-0-5", "T:3-1-0", "T:5-0-3", "T:3-0-0"]}])")[0];
}

class LevelVerifierTest : public testsupport::RuntimeTest {};

TEST_F(LevelVerifierTest, ASolutionThatPlaysThroughToAWinCounts) {
    LevelVerifier verifier(10);
    LevelVerifier::Outcome outcome = verifier.Replay(SolvedZandorDeal());
    EXPECT_TRUE(outcome.won) << outcome.problem;
    // The same table serves the next deal.
    EXPECT_TRUE(verifier.Replay(SolvedZandorDeal()).won);
}

TEST_F(LevelVerifierTest, AWrongSolutionIsReportedWithTheStepThatFailed) {
    struct Case {
        const char* name;
        std::function<void(LevelOriginal&)> spoil;
        std::string problem;
    };
    const Case cases[] = {
        {"last step missing", [](LevelOriginal& e) { e.moves.pop_back(); }, "not won after all 51 steps"},
        {"face-down card", [](LevelOriginal& e) { e.moves[3] = "T:0-0-1"; },
         "step 3 (T:0-0-1): the cards cannot be picked up"},
        {"no place for the run", [](LevelOriginal& e) { e.moves[0] = "T:5-4-5"; },
         "step 0 (T:5-4-5): the cards cannot be put on that column"},
        {"not a column", [](LevelOriginal& e) { e.moves[0] = "T:5-4-14"; },
         "step 0 (T:5-4-14): not a move between columns"},
        {"no such card", [](LevelOriginal& e) { e.moves[0] = "T:5-9-1"; },
         "step 0 (T:5-9-1): no card at that position"},
        {"stock used up", [](LevelOriginal& e) { e.moves.insert(e.moves.begin(), 4, "M:16"); },
         "step 3 (M:16): the stock is empty"},
        {"not a Zandor deck", [](LevelOriginal& e) { e.cards.push_back(48); }, "not a permutation"},
    };
    LevelVerifier verifier(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelOriginal entry = SolvedZandorDeal();
        c.spoil(entry);
        LevelVerifier::Outcome outcome = verifier.Replay(entry);
        EXPECT_FALSE(outcome.won);
        EXPECT_NE(outcome.problem.find(c.problem), std::string::npos) << outcome.problem;
    }
    // A failed replay leaves the table fit for the next one.
    EXPECT_TRUE(verifier.Replay(SolvedZandorDeal()).won);
}

// Six copies of the solved deal with ids 0..5, where entries 3 and 4 stop one step short of the win.
std::vector<LevelOriginal> FileWithTwoShortSolutions() {
    std::vector<LevelOriginal> entries(6, SolvedZandorDeal());
    for (size_t i = 0; i < entries.size(); ++i) entries[i].id = static_cast<int>(i);
    entries[3].moves.pop_back();
    entries[4].moves.pop_back();
    return entries;
}

TEST_F(LevelVerifierTest, AReportCountsTheWinsOfASampleSpreadOverTheFile) {
    std::vector<LevelOriginal> entries = FileWithTwoShortSolutions();
    LevelVerifier::Report sample = LevelVerifier(10).ReplayAll(entries, 3);
    EXPECT_EQ(sample.replayed, 3);
    EXPECT_EQ(sample.won, 2);
    ASSERT_EQ(sample.failures.size(), 1u);
    EXPECT_EQ(sample.failures[0], "entry 4 (id 4): not won after all 51 steps");
    EXPECT_EQ(LevelVerifier(10).ReplayAll(entries).won, 4);
}

// The workers run on a table of their own each, on runtimes of their own; their reports merge in file order
// whatever the number of workers, including more workers than entries.
TEST(ParallelVerifierTest, WorkersTogetherReportWhatOneTableWould) {
    const std::vector<LevelOriginal> entries = FileWithTwoShortSolutions();
    const std::vector<std::string> bothFailures = {"entry 3 (id 3): not won after all 51 steps",
                                                   "entry 4 (id 4): not won after all 51 steps"};
    struct Case {
        int workers;
        int sampleSize;
        int replayed;
        std::vector<std::string> failures;
    };
    const Case cases[] = {
        {1, 0, 6, bothFailures},
        {3, 0, 6, bothFailures},
        {8, 0, 6, bothFailures},
        {2, 3, 3, {"entry 4 (id 4): not won after all 51 steps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.workers << " workers, sample " << c.sampleSize);
        LevelVerifier::Report report = ParallelVerifier(c.workers).ReplayAll(10, entries, c.sampleSize);
        EXPECT_EQ(report.replayed, c.replayed);
        EXPECT_EQ(report.won, c.replayed - static_cast<int>(c.failures.size()));
        EXPECT_EQ(report.failures, c.failures);
    }
}

// The shipped level files: a few solutions of each, from the start, the middle and the end of the file,
// replayed as the verification command does. One test per file, so that the files are read side by side.
class ShippedLevelFileTest : public ::testing::TestWithParam<LevelHelper::LevelFile> {};

TEST_P(ShippedLevelFileTest, SampledSolutionsWin) {
    const std::string path = std::string(SPIDER_LEVEL_DIR) + "/" + GetParam().name;
    if (!std::filesystem::exists(SPIDER_LEVEL_DIR)) GTEST_SKIP() << "no level files yet in " << SPIDER_LEVEL_DIR;
    std::ifstream in(path);
    ASSERT_TRUE(in) << path << " is missing";
    std::stringstream text;
    text << in.rdbuf();
    LevelVerifier::Report report =
        ParallelVerifier(3).ReplayAll(GetParam().difficulty, LevelOriginal::ParseList(text.str()), 3);
    EXPECT_EQ(report.replayed, 3);
    EXPECT_EQ(report.won, report.replayed) << ::testing::PrintToString(report.failures);
}

INSTANTIATE_TEST_SUITE_P(LevelFiles, ShippedLevelFileTest, ::testing::ValuesIn(LevelHelper::LEVEL_FILES),
                         [](const ::testing::TestParamInfo<LevelHelper::LevelFile>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
