// A new player's first game, played to the win through the real program as a player would: every move is a
// drag or a tap at a window position worked out from the dumped table. The moves are the solver's win for the
// table as dumped, and every figure checked is worked out by hand from the rules and the number of moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Strings.h"
#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr int kColumns = 10;
constexpr int kFirstFoundation = 10, kLastFoundation = 17;
constexpr int kFirstStock = 18, kLastStock = 22;

// The built-in first deal of one suit, from the bottom of the stock to its top.
constexpr const char* kFirstDeck =
    "54,21,95,103,57,55,16,40,33,9,37,17,27,77,84,38,32,74,30,28,58,52,78,62,73,83,45,65,24,63,67,14,64,25,71,56,29,75,"
    "85,34,90,0,3,81,100,92,102,26,10,7,51,11,36,44,6,13,42,46,22,47,98,66,41,69,60,72,99,97,88,20,61,76,68,70,101,82,"
    "2,53,89,80,15,4,35,1,86,12,87,39,5,59,18,49,96,31,94,91,79,93,50,23,43,8,19,48";

std::vector<int> DeckIds() {
    std::vector<int> ids;
    std::stringstream csv(kFirstDeck);
    for (std::string id; std::getline(csv, id, ',');) ids.push_back(std::stoi(id));
    return ids;
}

// Where the deal puts the deck: rows of ten are dealt from the top of the stock onto the columns, six rows for
// columns 0 to 3 and five for the rest; then the next forty cards go ten at a time onto stock piles 22 to 19,
// and pile 18 keeps the bottom ten.
std::vector<std::vector<int>> DealtPiles(const std::vector<int>& deck) {
    std::vector<std::vector<int>> piles(kLastStock + 1);
    size_t next = deck.size();
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < (row < 5 ? kColumns : 4); ++column) piles[column].push_back(deck[--next]);
    for (int stock = kLastStock; stock > kFirstStock; --stock)
        for (int card = 0; card < 10; ++card) piles[stock].push_back(deck[--next]);
    piles[kFirstStock].assign(deck.begin(), deck.begin() + static_cast<long>(next));
    return piles;
}

std::vector<int> Ids(const json& cards) {
    std::vector<int> ids;
    for (const json& card : cards) ids.push_back(card["id"]);
    return ids;
}

int PileOf(const json& dump, int cardId) {
    for (const json& pile : dump["game"]["piles"])
        for (const json& card : pile["cards"])
            if (card["id"] == cardId) return pile["id"];
    return -1;
}

class PlaythroughTest : public ::testing::Test {
protected:
    testsupport::TempDir data;
    HeadlessSpider spider{data.path() + "/data"};
};

TEST_F(PlaythroughTest, ANewPlayersFirstDealWonByHandIsScoredAndCounted) {
    spider.Send("frames 1");
    EXPECT_NE(FindObject(spider.Dump(), "GameCanvas/UILoadingScene"), nullptr)
        << "a first start opens on the loading screen";

    spider.Send("wait 3");
    EXPECT_EQ(FindObject(spider.Dump(), "GameCanvas/UILoadingScene"), nullptr);
    json state = spider.Peek("game play");
    ASSERT_EQ(state["play"]["state"], "Started");
    ASSERT_EQ(state["game"]["difficulty"], 1);
    const std::vector<std::vector<int>> dealt = DealtPiles(DeckIds());
    for (int pile = 0; pile <= kLastStock; ++pile) {
        ASSERT_EQ(Ids(PileCards(state, pile)), dealt[pile]) << "pile " << pile;
        for (const json& card : PileCards(state, pile))
            EXPECT_EQ(card["up"], pile < kColumns && card == PileCards(state, pile).back()) << "pile " << pile;
    }

    const std::vector<SolutionStep> steps = SolutionOf(state);
    ASSERT_FALSE(steps.empty()) << "the solver found no win for the first deal";
    for (size_t n = 0; n < steps.size(); ++n) {
        const SolutionStep& step = steps[n];
        SCOPED_TRACE(::testing::Message() << "move " << n + 1);
        if (step.deal) {
            ASSERT_FALSE(PileCards(state, step.from).empty());
            state = PlayStep(spider, state, step);
            ASSERT_TRUE(PileCards(state, step.from).empty()) << "the stock tap dealt no row";
        } else {
            const int moved = PileCards(state, step.from)[step.index]["id"];
            state = PlayStep(spider, state, step);
            const int now = PileOf(state, moved);
            ASSERT_TRUE(now == step.to || (now >= kFirstFoundation && now <= kLastFoundation))
                << "the run's lowest card lies on pile " << now << ", not on " << step.to;
        }
        ASSERT_EQ(state["game"]["step"], static_cast<int>(n + 1));
    }

    // 44 cards turned at 10 each, eight runs collected at 130 each, and the bonus of 200 less the moves.
    const int wonInMoves = static_cast<int>(steps.size()), wonScore = 44 * 10 + 8 * 130 + std::max(0, 200 - wonInMoves);
    ASSERT_EQ(state["play"]["state"], "Complete");
    EXPECT_EQ(state["game"]["score"], wonScore);
    EXPECT_EQ(state["play"]["wins"], 1);
    EXPECT_EQ(state["play"]["bestScore"], wonScore);
    for (int foundation = kFirstFoundation; foundation <= kLastFoundation; ++foundation)
        EXPECT_EQ(PileCards(state, foundation).size(), 13u) << "foundation " << foundation;

    spider.Send("wait 3");
    state = spider.Dump();
    EXPECT_EQ(state["dialogs"], json::array({"UIGameComplete"}));
    // A first win is the difficulty's record and today's best.
    const int seconds = state["game"]["time"];
    const std::string clock = platform::PadNumber(seconds / 60, 2) + ":" + platform::PadNumber(seconds % 60, 2);
    const std::pair<const char*, std::string> rows[] = {
        {"Score", std::to_string(wonScore)},  {"Moves", std::to_string(wonInMoves)}, {"Time", clock},
        {"Record", std::to_string(wonScore)}, {"Today", std::to_string(wonScore)},
    };
    for (const auto& [row, figure] : rows) {
        const json* value =
            FindObject(state, std::string("GameCanvas/UIRoot/UIGameComplete/Panel/Body/Box/") + row + "/Value");
        ASSERT_NE(value, nullptr) << row;
        EXPECT_EQ((*value)["text"], figure) << row;
    }

    spider.Send("click NewGameButton");
    spider.Send("wait 3");
    state = spider.Dump();
    EXPECT_EQ(state["dialogs"], json::array());
    EXPECT_EQ(state["play"]["state"], "Started");
    EXPECT_EQ(state["game"]["step"], 0);
    EXPECT_NE(Ids(PileCards(state, 0)), dealt[0]) << "the next game is another deal";

    // The statistics, reached as a player reaches them, count the one game played and won.
    spider.Send("click StartButton\nwait 1\nclick StatisticsButton\nwait 1");
    state = spider.Dump();
    ASSERT_EQ(state["dialogs"], json::array({"UIStatistics"}));
    std::vector<std::string> oneSuit;
    for (const json& object : state["objects"])
        if (object["path"].get<std::string>().ends_with("/Grid/1/Value")) oneSuit.push_back(object["text"]);
    // Played, won, winning streak (wins that follow a win: none yet), win rate, best moves, best time, best score,
    // total score.
    EXPECT_EQ(oneSuit, (std::vector<std::string>{"1", "1", "0", "100.0%", std::to_string(wonInMoves), clock,
                                                 std::to_string(wonScore), std::to_string(wonScore)}));
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
