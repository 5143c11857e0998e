#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "solver/DeckGenerator.h"
#include "tests/solver/UnwinnableDeal.h"
#include "tools/solver/SolveCommand.h"

namespace {

TEST(SolveCommandTest, BadLinesAnswerAnErrorAndTheNextLineIsStillSolved) {
    solver::Variant variant = *solver::Variant::Named("zandor1");
    solver::SolveCommand command(variant, solver::SolveLimits{10, 1000000});
    std::string good = solver::DeckGenerator(variant, 3).DealNumber(0).ToText();
    std::string missingOne = good.substr(0, good.rfind(','));

    struct Case {
        std::string line;
        std::string error;
    };
    const Case bad[] = {
        {"", "empty line"},
        {missingOne, "expected 48 card ids, got 47"},
        {missingOne + ",48", "card id 48 outside 0..47"},
        {missingOne + "," + missingOne.substr(0, missingOne.find(',')), "appears twice"},
        {missingOne + ",x", "not a card id: 'x'"},
        {missingOne + ",-1", "card id -1 outside 0..47"},
    };
    for (const Case& c : bad) {
        auto answer = nlohmann::json::parse(command.Answer(c.line));
        ASSERT_TRUE(answer.contains("error")) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer["error"];
        EXPECT_FALSE(answer.contains("solved"));
    }

    auto answer = nlohmann::json::parse(command.Answer(" " + good + "\r"));
    ASSERT_FALSE(answer.contains("error")) << answer.dump();
    EXPECT_TRUE(answer["solved"].get<bool>());
    EXPECT_EQ(answer["steps"].get<size_t>(), answer["moves"].size());
    for (const char* field : {"difficultyRate", "seconds", "nodes"}) EXPECT_TRUE(answer[field].is_number()) << field;
}

TEST(SolveCommandTest, TheCommandMarksOnlyAProvenUnwinnableDeal) {
    solver::Variant variant = *solver::Variant::Named("zandor2");
    solver::SolveCommand command(variant, solver::SolveLimits{0, 10000000});

    auto unwinnable = nlohmann::json::parse(command.Answer(testdeals::kUnwinnableZandor2));
    EXPECT_FALSE(unwinnable["solved"].get<bool>());
    EXPECT_TRUE(unwinnable.value("unwinnable", false)) << unwinnable.dump();

    auto won = nlohmann::json::parse(command.Answer(solver::DeckGenerator(variant, 3).DealNumber(0).ToText()));
    EXPECT_TRUE(won["solved"].get<bool>());
    EXPECT_FALSE(won.contains("unwinnable"));

    // A budget too small to go through every table leaves the deal open rather than unwinnable.
    for (solver::SolveLimits starved : {solver::SolveLimits{0, 2000}, solver::SolveLimits{1e-6, 10000000}}) {
        auto open = nlohmann::json::parse(solver::SolveCommand(variant, starved).Answer(testdeals::kUnwinnableZandor2));
        EXPECT_FALSE(open["solved"].get<bool>());
        EXPECT_FALSE(open.contains("unwinnable")) << starved.nodes << " tables, " << starved.seconds << " s";
    }
}

}  // namespace
