/*
 * Solves fixed deals and checks each solution on the literal piles, which share no table code with
 * the solver's compact position. The card list is parsed into a deck, the deck is solved under
 * table budgets, and the moves go as text to the replay. The replay must end in a win, play each
 * move and deal the whole stock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "solver/ReplayChecker.h"
#include "solver/Solver.h"

namespace {

struct FirstDeal {
    // Has to be a name that Variant::Named knows, since its result is dereferenced unchecked.
    const char* variant;
    const char* cards;
};

// The game's built-in first deals of difficulties 10, 1 and 2.
const FirstDeal kFirstDeals[] = {
    {"zandor1",
     "47,33,45,41,43,28,37,24,40,36,29,44,27,25,34,42,38,35,5,4,3,2,1,0,11,10,9,8,7,6,17,16,15,21,22,23,14,13,12,18,19,"
     "20,39,26,30,32,31,46"},
    {"spider1",
     "54,21,95,103,57,55,16,40,33,9,37,17,27,77,84,38,32,74,30,28,58,52,78,62,73,83,45,65,24,63,67,14,64,25,71,56,29,75,"
     "85,34,90,0,3,81,100,92,102,26,10,7,51,11,36,44,6,13,42,46,22,47,98,66,41,69,60,72,99,97,88,20,61,76,68,70,101,82,"
     "2,53,89,80,15,4,35,1,86,12,87,39,5,59,18,49,96,31,94,91,79,93,50,23,43,8,19,48"},
    {"spider2",
     "81,44,4,39,34,66,61,68,36,16,90,15,57,14,86,13,1,49,27,65,2,24,88,70,59,97,7,17,12,102,84,22,89,98,29,40,26,69,28,"
     "51,37,25,31,101,87,77,32,74,85,94,78,82,58,63,33,19,11,48,80,76,45,50,42,43,67,30,95,38,47,79,60,3,35,5,62,93,8,23,"
     "53,73,75,100,21,92,72,83,91,0,20,54,9,6,52,56,10,41,64,96,55,103,71,18,46,99"},
};

class FirstDealsTest : public testing::TestWithParam<FirstDeal> {};

TEST_P(FirstDealsTest, SolutionReplaysToAWinOnTheLiteralTable) {
    solver::Variant variant = *solver::Variant::Named(GetParam().variant);
    std::string error;
    solver::Deck deck = solver::Deck::Parse(GetParam().cards, variant, error);
    // Parsing reports a bad list by an empty deck and a message; stopping here keeps such a deck
    // from the solver.
    ASSERT_FALSE(deck.IsEmpty()) << error;

    // A short shortening keeps the test quick under the sanitizers; no time limit, so that a loaded machine gets
    // the same answer.
    solver::SolveLimits limits{.seconds = 0, .tables = 4000000, .shorteningTables = 300000};
    solver::SolveResult result = solver::Solver(limits).Solve(variant, deck);
    ASSERT_TRUE(result.solved);

    std::vector<std::string> texts;
    for (const auto& move : result.moves) texts.push_back(move.ToText());
    solver::ReplayChecker::Outcome outcome = solver::ReplayChecker(variant, deck).Replay(texts);
    EXPECT_TRUE(outcome.won) << outcome.failure;
    // A solution with moves left unplayed by the checker fails here even if the table was won.
    EXPECT_EQ(outcome.movesPlayed, static_cast<int>(texts.size()));
    // Every stock deal is in the solution, since a win needs every card.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t[0] == 'M'; }),
              variant.stockPileCount);
}

// The variant name becomes the test's suffix, so each entry needs a different one, made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BuiltIn, FirstDealsTest, testing::ValuesIn(kFirstDeals),
                         [](const auto& info) { return std::string(info.param.variant); });

}  // namespace
