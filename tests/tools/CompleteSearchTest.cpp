/*
 * Checks that the exhaustive solver, run on two-suit Zandor, tells three outcomes apart: won,
 * proven unwinnable, and stopped by its budget. The first two tests run the search directly on a
 * dealt layout, while the last goes through SolveCommand and reads its JSON answer. One fixed deal
 * without a win and one generated deal with a win serve all the tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/solver/CompleteSearch.h"
#include "tools/solver/DeckGenerator.h"
#include "tools/solver/ReplayChecker.h"
#include "tools/solver/SolveCommand.h"

namespace {

using solver::CompleteSearch;

// A two-suit 48-card deal with no win at all.
constexpr const char* kUnwinnable =
    "3,12,39,21,27,35,36,20,16,33,0,9,23,47,7,28,4,29,30,18,11,5,40,14,22,24,34,13,6,41,44,26,46,25,1,37,17,19,45,"
    "32,43,31,38,2,8,42,15,10";

CompleteSearch::Result Search(const solver::Deck& deck, std::uint64_t maxTables) {
    solver::Variant variant = *solver::Variant::Named("zandor2");
    // With the deadline at the largest time point only the number of tables can stop the search,
    // so the outcome does not depend on the speed of the machine.
    return CompleteSearch::Run(solver::DealLayout(variant, deck), maxTables, std::chrono::steady_clock::time_point::max());
}

solver::Deck Unwinnable() {
    std::string error;
    // A text that cannot be parsed shows as an empty deck, with the reason in error.
    solver::Deck deck = solver::Deck::Parse(kUnwinnable, *solver::Variant::Named("zandor2"), error);
    EXPECT_FALSE(deck.IsEmpty()) << error;
    return deck;
}

TEST(CompleteSearchTest, ProvesADealUnwinnableOnlyWhenItWentThroughEveryTable) {
    CompleteSearch::Result full = Search(Unwinnable(), 10000000);
    EXPECT_EQ(full.outcome, CompleteSearch::Outcome::Unwinnable);

    // One table fewer than the full proof took must not yield a verdict. This relies on the search
    // going through the same number of tables on each run.
    CompleteSearch::Result cut = Search(Unwinnable(), full.tables - 1);
    EXPECT_EQ(cut.outcome, CompleteSearch::Outcome::OutOfBudget);
}

TEST(CompleteSearchTest, FindsAWinThatReplaysOnTheGameRules) {
    solver::Variant variant = *solver::Variant::Named("zandor2");
    solver::Deck deck = solver::DeckGenerator(variant, 3).DealNumber(0);
    CompleteSearch::Result result = Search(deck, 10000000);
    ASSERT_EQ(result.outcome, CompleteSearch::Outcome::Won);

    std::vector<std::string> texts;
    for (const auto& move : result.moves) texts.push_back(move.ToText());
    // The moves are replayed as text from the original deck by a separate checker, so the win does
    // not rest on the search's own word.
    solver::ReplayChecker::Outcome outcome =
        solver::ReplayChecker(variant, deck).Replay(texts);
    EXPECT_TRUE(outcome.won) << outcome.failure;
}

TEST(CompleteSearchTest, TheCommandMarksOnlyAProvenUnwinnableDeal) {
    solver::Variant variant = *solver::Variant::Named("zandor2");
    // The limits are seconds, then tables. Zero seconds sets no time limit, or the proof below
    // could not finish.
    solver::SolveCommand command(variant, solver::SolveLimits{0, 10000000});

    auto unwinnable = nlohmann::json::parse(command.Answer(kUnwinnable));
    EXPECT_FALSE(unwinnable["solved"].get<bool>());
    EXPECT_TRUE(unwinnable.value("unwinnable", false)) << unwinnable.dump();

    auto won = nlohmann::json::parse(command.Answer(solver::DeckGenerator(variant, 3).DealNumber(0).ToText()));
    EXPECT_TRUE(won["solved"].get<bool>());
    // The member is left out, not set to false, when the deal is not proven unwinnable.
    EXPECT_FALSE(won.contains("unwinnable"));

    // A budget too small to go through every table leaves the deal open rather than unwinnable.
    for (solver::SolveLimits starved : {solver::SolveLimits{0, 2000}, solver::SolveLimits{1e-6, 10000000}}) {
        // The first budget runs out of tables, the second out of time after a microsecond.
        auto open = nlohmann::json::parse(solver::SolveCommand(variant, starved).Answer(kUnwinnable));
        EXPECT_FALSE(open["solved"].get<bool>());
        EXPECT_FALSE(open.contains("unwinnable")) << starved.nodes << " tables, " << starved.seconds << " s";
    }
}

}  // namespace
