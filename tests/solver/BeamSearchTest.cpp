#include <gtest/gtest.h>

#include "solver/BeamSearch.h"
#include "solver/DeckGenerator.h"
#include "solver/ReplayChecker.h"

namespace {

using solver::BeamSearch;
using solver::WinPath;

bool Wins(const solver::Variant& variant, const solver::Deck& deck, const std::vector<solver::Move>& moves) {
    std::vector<std::string> texts;
    for (const auto& move : moves) texts.push_back(move.ToText());
    return solver::ReplayChecker(variant, deck).Replay(texts).won;
}

// With no win known a beam looks for one; with a win known, whatever it leaves is a win no longer than that,
// from every start along it.
TEST(BeamSearchTest, FindsAWinAndOnlyEverShortensAKnownOne) {
    const solver::Variant variant = *solver::Variant::Named("zandor2");
    for (int number = 0; number < 3; ++number) {
        SCOPED_TRACE(number);
        const solver::Deck deck = solver::DeckGenerator(variant, 7).DealNumber(number);
        const solver::DealLayout layout(variant, deck);
        WinPath win(layout, {});
        BeamSearch::Run(layout, win, 0, 64, solver::Weights{}, solver::Budget{});
        ASSERT_TRUE(win.Known());
        ASSERT_TRUE(Wins(variant, deck, win.moves()));

        // A narrow beam's win, shortened from each table of it by a wider beam of another weighting.
        for (int start : {0, win.Length() / 2, win.Length() - 1}) {
            const int before = win.Length();
            BeamSearch::Run(layout, win, start, 256, solver::Weights{.faceDownCard = 40, .suitedPair = 30},
                            solver::Budget{});
            EXPECT_LE(win.Length(), before);
            EXPECT_TRUE(Wins(variant, deck, win.moves()));
        }
    }
}

// The budget ends a beam: it stops within a step's tables of it, and what it leaves is no win or a whole one.
TEST(BeamSearchTest, StopsAtItsTableBudget) {
    const solver::Variant variant = *solver::Variant::Named("spider4");
    const solver::Deck deck = solver::DeckGenerator(variant, 7).DealNumber(0);
    const solver::DealLayout layout(variant, deck);
    WinPath win(layout, {});
    const std::uint64_t tables = BeamSearch::Run(layout, win, 0, 2000, solver::Weights{}, solver::Budget{.tables = 20000});
    EXPECT_LE(tables, 20000u);
    EXPECT_FALSE(win.Known());
}

}  // namespace
