// A whole deal won by keyboard alone through the real program, beside the same deal won by drags in a second
// program: the deal and its solution come from the level files, and after every move both tables hold the same
// cards, pile by pile, face by face, with the same score and move count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

// Every pile's cards, bottom first, with their faces; and the figures the top bar shows but the clock.
json Table(const json& state) {
    json piles = json::array();
    for (const json& pile : state["game"]["piles"]) {
        json cards = json::array();
        for (const json& card : pile["cards"]) cards.push_back({card["id"], card["up"]});
        piles.push_back(cards);
    }
    return {{"piles", piles}, {"score", state["game"]["score"]}, {"step", state["game"]["step"]}};
}

TEST(KeyboardPlaythroughTest, ADealWonByKeysAloneEndsWithThePilesOfTheSameDealWonByDrags) {
    testsupport::TempDir data;
    // The quick game: six columns, a three-pile stock and a short solution.
    HeadlessSpider keys(DataFolderInMode(data.path() + "/keys", kQuickOneSuit, {{"Player_IsFirstPlay", 0}}));
    HeadlessSpider drags(DataFolderInMode(data.path() + "/drags", kQuickOneSuit, {{"Player_IsFirstPlay", 0}}));
    keys.Send("wait 3");
    drags.Send("wait 3");
    json byKeys = keys.Peek("game play"), byDrags = drags.Peek("game play");
    ASSERT_EQ(byKeys["game"]["kind"], "Zandor");
    ASSERT_EQ(byKeys["game"]["levelCode"], byDrags["game"]["levelCode"]);
    ASSERT_EQ(Table(byKeys), Table(byDrags));

    const std::vector<SolutionStep> steps =
        RecordedSolution(byKeys["game"]["difficulty"].get<int>(), byKeys["game"]["levelCode"].get<int>());
    ASSERT_FALSE(steps.empty());
    for (size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE(::testing::Message() << "move " << n + 1);
        byDrags = PlayStep(drags, byDrags, steps[n]);
        byKeys = KeyStep(keys, byKeys, steps[n]);
        ASSERT_EQ(byKeys["game"]["keys"]["held"], nullptr) << "the run was put down";
        ASSERT_EQ(Table(byKeys), Table(byDrags));
        ASSERT_EQ(byKeys["game"]["step"], static_cast<int>(n + 1));
    }
    EXPECT_EQ(byKeys["play"]["state"], "Complete");
    EXPECT_EQ(byDrags["play"]["state"], "Complete");
    EXPECT_EQ(keys.Quit().exitCode, 0);
    EXPECT_EQ(drags.Quit().exitCode, 0);
}

}  // namespace
