/*
 * Runs the exhaustive search on zandor2 deals under a table budget and checks three answers: no
 * win exists, the budget ended first, or a win that also replays on the rules.
 */
#include <gtest/gtest.h>

#include "solver/CompleteSearch.h"
#include "solver/DeckGenerator.h"
#include "solver/ReplayChecker.h"
#include "tests/solver/UnwinnableDeal.h"

namespace {

using solver::CompleteSearch;

// The layout is built for zandor2 whatever the caller used, so the deck has to belong to that
// variant.
CompleteSearch::Result Search(const solver::Deck& deck, std::uint64_t maxTables) {
    solver::Variant variant = *solver::Variant::Named("zandor2");
    return CompleteSearch::Run(solver::DealLayout(variant, deck), solver::Budget{.tables = maxTables});
}

solver::Deck Unwinnable() {
    std::string error;
    solver::Deck deck = solver::Deck::Parse(testdeals::kUnwinnableZandor2, *solver::Variant::Named("zandor2"), error);
    EXPECT_FALSE(deck.IsEmpty()) << error;
    return deck;
}

TEST(CompleteSearchTest, ProvesADealUnwinnableOnlyWhenItWentThroughEveryTable) {
    CompleteSearch::Result full = Search(Unwinnable(), 10000000);
    EXPECT_EQ(full.outcome, CompleteSearch::Outcome::Unwinnable);

    // The full proof took full.tables tables, so one fewer must leave the question open: a search
    // cut short has to answer OutOfBudget and must not claim that the deal has no win.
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
    solver::ReplayChecker::Outcome outcome =
        solver::ReplayChecker(variant, deck).Replay(texts);
    EXPECT_TRUE(outcome.won) << outcome.failure;
}

}  // namespace
