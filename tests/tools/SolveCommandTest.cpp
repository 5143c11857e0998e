/*
 * Checks the deck-order solver from two sides. The process tests feed whole input to the built
 * program through ChildProcess and look at its answers, its error stream and its exit status,
 * while the last test calls SolveCommand::Answer directly to control the search budget. Deals come
 * from DeckGenerator with fixed arguments and from a stored unwinnable deal, and answers are
 * parsed as JSON rather than compared as text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "solver/DeckGenerator.h"
#include "tests/solver/UnwinnableDeal.h"
#include "tests/support/ChildProcess.h"
#include "tools/solver/SolveCommand.h"

namespace {

using testsupport::ChildProcess;

// The caller's options follow the defaults, so a test can give --shortening-tables a second time
// and still expect the later value to be examined.
std::vector<std::string> Command(std::vector<std::string> options) {
    std::vector<std::string> argv{SOLVER_BINARY, "--variant", "zandor1", "--shortening-tables", "100000"};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
}

// The program as it is run: every line gets one answer in order, a bad line an error that is valid JSON
// whatever bytes it held, and the exit status says at the end that some lines were bad.
TEST(SolveCommandTest, EachBadLineGetsOneErrorAnswerAndTheOthersAreSolved) {
    solver::Variant variant = *solver::Variant::Named("zandor1");
    std::string good = solver::DeckGenerator(variant, 3).DealNumber(0).ToText();
    std::string other = solver::DeckGenerator(variant, 3).DealNumber(1).ToText();
    // Cutting at the last comma leaves 47 ids, so appending one id gives a deck of the right
    // length with a single doubtful entry.
    std::string missingOne = good.substr(0, good.rfind(','));
    struct Line {
        std::string text;
        std::string error;  // empty for a deck order
    };
    // The order matters, as answers are matched by position. With ",0" the deck has 49 ids, yet
    // the duplicate is the expected complaint, not the count. The byte FF must come back as the
    // four characters \xFF, since JSON text cannot hold it raw. The last line shows that a leading
    // space and a carriage return are tolerated.
    const std::vector<Line> lines = {
        {good, ""},
        {"", "empty line"},
        {missingOne, "expected 48 card ids, got 47"},
        {good + ",0", "card id 0 appears twice"},
        {missingOne + "," + missingOne.substr(0, missingOne.find(',')), "appears twice"},
        {missingOne + ",48", "card id 48 outside 0..47"},
        {missingOne + ",-1", "card id -1 outside 0..47"},
        {missingOne + ",x", "not a card id: 'x'"},
        {missingOne + ",7\xFF", "not a card id: '7\\xFF'"},
        {std::string(1 << 20, '7'), "not a card id: '777777777777777777777777...'"},
        {" " + other + "\r", ""},
    };
    std::string input;
    for (const Line& line : lines) input += line.text + "\n";
    ChildProcess::Result run = ChildProcess::Run(Command({}), input);

    std::istringstream answers(run.out);
    std::string answer;
    for (const Line& line : lines) {
        // One line is a megabyte long, so the trace shows only its start.
        SCOPED_TRACE(line.text.substr(0, 40));
        ASSERT_TRUE(std::getline(answers, answer)) << "no answer";
        nlohmann::json json = nlohmann::json::parse(answer);
        if (line.error.empty()) {
            ASSERT_FALSE(json.contains("error")) << answer;
            EXPECT_TRUE(json["solved"].get<bool>());
            EXPECT_EQ(json["steps"].get<size_t>(), json["moves"].size());
            for (const char* field : {"difficultyRate", "seconds", "nodes"}) EXPECT_TRUE(json[field].is_number()) << field;
        } else {
            // Size 1 together with the message found below means the error is the sole key.
            EXPECT_EQ(json.size(), 1u) << answer;
            EXPECT_NE(json.value("error", "").find(line.error), std::string::npos) << answer;
        }
    }
    EXPECT_FALSE(std::getline(answers, answer)) << "an answer too many: " << answer;
    EXPECT_EQ(run.exitCode, 1);
    // The numbers follow from the table above, nine entries with an error among eleven, and must
    // change with it.
    EXPECT_NE(run.err.find("9 of 11 lines were not deck orders"), std::string::npos) << run.err;
}

TEST(SolveCommandTest, ALimitThatIsNotAPositiveFiniteNumberInRangeIsRefusedWithTheUsage) {
    // 1e19, 1e300 and 86401 are positive and finite, so only a range check refuses them; "10s"
    // begins with a valid number, so the whole text has to be parsed.
    for (const char* limit : {"inf", "1e19", "1e300", "nan", "0", "-1", "", "10s", "86401"}) {
        ChildProcess::Result run = ChildProcess::Run(Command({"--time-limit", limit}), "");
        EXPECT_EQ(run.exitCode, 2) << limit;
        EXPECT_NE(run.err.find("usage: solver"), std::string::npos) << limit;
        EXPECT_EQ(run.out, "") << limit;
    }
    for (const char* option : {"--table-limit", "--shortening-tables"}) {
        EXPECT_EQ(ChildProcess::Run(Command({option, "-5"}), "").exitCode, 2) << option;
    }
    // Empty input with a valid limit exits with 0, which shows that the refusals above come from
    // the limits.
    EXPECT_EQ(ChildProcess::Run(Command({"--time-limit", "0.5"}), "").exitCode, 0);
}

TEST(SolveCommandTest, OnlyADealProvenUnwinnableIsMarkedSo) {
    solver::Variant variant = *solver::Variant::Named("zandor2");
    // A proof is expected although seconds is 0, so 0 here cannot mean a budget of no time.
    solver::SolveCommand command(variant, solver::SolveLimits{.seconds = 0, .tables = 10000000, .shorteningTables = 100000});

    auto unwinnable = nlohmann::json::parse(command.Answer(testdeals::kUnwinnableZandor2));
    EXPECT_FALSE(unwinnable["solved"].get<bool>());
    EXPECT_TRUE(unwinnable.value("unwinnable", false)) << unwinnable.dump();

    auto won = nlohmann::json::parse(command.Answer(solver::DeckGenerator(variant, 3).DealNumber(0).ToText()));
    EXPECT_TRUE(won["solved"].get<bool>());
    // The key has to be absent, not merely false.
    EXPECT_FALSE(won.contains("unwinnable"));

    // A budget too small to go through every table leaves the deal open rather than unwinnable.
    for (solver::SolveLimits starved : {solver::SolveLimits{.seconds = 0, .tables = 2000}, solver::SolveLimits{.seconds = 1e-6}}) {
        auto open = nlohmann::json::parse(solver::SolveCommand(variant, starved).Answer(testdeals::kUnwinnableZandor2));
        EXPECT_FALSE(open["solved"].get<bool>());
        EXPECT_FALSE(open.contains("unwinnable")) << starved.tables << " tables, " << starved.seconds << " s";
    }
}

}  // namespace
