// A new player's first game, played to the win through the real program as a player would: every move is a
// drag or a tap at a window position worked out from the dumped table. The moves are a solution the solver
// recorded for the built-in one-suit deal, and every figure checked is worked out by hand from the rules.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Strings.h"
#include "tests/e2e/HeadlessSpider.h"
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

// "T:from-index-to" moves the run whose lowest card is at index (from the bottom) of column from onto column to;
// "M:pile" deals a row from that stock pile.
constexpr const char* kSolution =
    "T:9-4-6 T:9-3-5 T:9-2-2 T:6-4-9 T:5-4-2 T:2-5-3 T:8-4-2 T:8-3-4 T:7-4-8 T:6-3-4 T:0-5-9 T:0-4-9 T:8-2-0 "
    "T:0-3-4 T:9-2-7 T:4-9-7 T:7-4-3 T:3-8-5 T:5-10-4 T:5-4-1 T:4-5-9 T:9-6-1 T:9-2-7 T:3-6-8 T:7-4-4 T:2-5-6 "
    "T:8-2-3 T:6-3-0 T:1-8-9 T:9-6-4 T:9-2-7 T:3-6-8 T:7-4-1 T:4-5-9 T:9-6-1 T:1-8-7 T:1-6-8 T:9-2-8 T:8-4-5 "
    "T:8-2-3 T:7-8-5 T:0-3-6 M:22 T:9-1-4 T:8-2-6 T:7-8-5 T:9-0-7 T:6-4-8 T:4-5-8 T:7-4-4 T:7-3-9 T:7-2-4 T:9-0-7 "
    "T:6-2-4 T:4-6-8 T:4-5-7 T:7-1-9 T:8-0-7 T:9-2-4 T:6-1-8 T:7-0-6 T:6-0-2 T:4-4-6 T:4-3-9 T:4-2-3 T:5-11-3 "
    "T:2-6-5 T:5-3-7 T:7-0-5 T:5-2-0 T:8-0-0 T:3-9-2 T:4-1-7 T:9-0-4 T:2-6-3 T:5-1-8 T:4-0-5 T:3-9-2 T:2-5-4 "
    "T:1-6-2 T:4-1-3 T:2-4-9 T:1-5-2 T:9-0-1 T:1-4-4 T:3-9-1 T:2-3-9 T:4-0-2 T:2-2-8 T:1-4-3 T:2-1-4 T:7-0-2 "
    "T:3-9-1 T:1-3-7 T:6-0-1 T:1-2-4 T:1-1-6 T:8-0-1 T:1-0-5 T:0-2-1 T:0-1-8 T:2-0-0 T:4-1-9 T:3-8-2 T:5-2-3 "
    "T:0-0-4 T:3-4-0 T:3-3-5 T:1-0-3 T:3-2-2 T:4-2-5 T:3-1-1 T:7-0-3 T:3-0-8 M:21 T:8-6-9 T:8-0-4 T:6-1-5 T:5-5-6 "
    "T:5-0-3 T:4-2-3 T:9-5-4 T:9-0-2 T:1-1-0 T:0-1-6 M:20 T:5-0-6 T:3-0-9 T:0-0-4 T:6-6-4 T:7-1-0 T:7-0-8 T:4-7-6 "
    "T:6-5-3 T:6-0-4 T:0-0-4 T:4-8-3 T:2-10-0 T:3-0-2 M:19 T:2-4-9 T:2-0-8 T:0-1-5 T:0-0-9 T:5-1-3 T:9-2-0 T:9-0-5 "
    "T:7-0-5 T:5-2-3 T:4-8-2 T:8-2-4 T:8-1-5 T:4-9-1 T:4-4-3 T:5-2-8 T:4-1-8 T:3-7-6 T:8-1-5 T:6-1-2 T:3-6-5 "
    "T:5-3-4 T:5-2-8 T:3-3-8 T:4-4-8 T:3-2-5 T:8-2-5 T:2-1-6 T:8-1-3 T:1-3-6 T:6-1-5 T:1-2-5 T:1-1-7 T:6-0-4 "
    "T:5-0-1 T:4-0-8 T:1-0-8 T:8-2-3 M:18 T:9-0-4 T:4-0-7 T:1-0-8 T:8-2-0 T:8-0-6 T:7-1-5 T:7-0-2 T:2-1-5 T:5-3-3 "
    "T:5-0-2 T:2-0-0 T:0-3-6 T:0-0-6";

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

struct Step {
    bool deal;
    int from, index, to;
};

std::vector<Step> SolutionSteps() {
    std::vector<Step> steps;
    std::stringstream words(kSolution);
    for (std::string word; words >> word;) {
        Step step{word[0] == 'M', 0, 0, 0};
        if (step.deal)
            std::sscanf(word.c_str(), "M:%d", &step.from);
        else
            std::sscanf(word.c_str(), "T:%d-%d-%d", &step.from, &step.index, &step.to);
        steps.push_back(step);
    }
    return steps;
}

const json& Cards(const json& dump, int pile) { return dump["game"]["piles"][pile]["cards"]; }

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
    // The table once the cards have landed (a drop flies for 0.3 s) and no automatic sequence (a deal, a run leaving) is running.
    json Settled() {
        spider.Send("wait 0.32");
        json dump = spider.Peek("game play");
        for (int polls = 0; polls < 40 && dump["game"]["isAutoPlay"] == true; ++polls) {
            spider.Send("wait 0.1");
            dump = spider.Peek("game play");
        }
        return dump;
    }

    // Drags the run by its lowest card so that this card comes to lie exactly on the target column's top card
    // (or its empty place): the columns stand further apart than a card is wide, so it covers no other column.
    void DragRun(const json& dump, const Step& step) {
        const json& card = Cards(dump, step.from)[step.index]["rect"];
        const json& target = Cards(dump, step.to).empty() ? dump["game"]["piles"][step.to]["rect"]
                                                           : Cards(dump, step.to).back()["rect"];
        const Point grip = Grip(card), from = Centre(card), to = Centre(target);
        spider.Drag(grip, {grip.x + to.x - from.x, grip.y + to.y - from.y}, 2);
    }

    testsupport::TempDir data;
    HeadlessSpider spider{data.path() + "/data"};
};

TEST_F(PlaythroughTest, ANewPlayersFirstDealWonByHandIsScoredAndCounted) {
    spider.Send("frames 1");
    EXPECT_NE(FindObject(spider.Dump(), "GameCanvas/UILoadingScene"), nullptr) << "a first start opens on the loading screen";

    spider.Send("wait 3");
    EXPECT_EQ(FindObject(spider.Dump(), "GameCanvas/UILoadingScene"), nullptr);
    json state = spider.Peek("game play");
    ASSERT_EQ(state["play"]["state"], "Started");
    ASSERT_EQ(state["game"]["difficulty"], 1);
    const std::vector<std::vector<int>> dealt = DealtPiles(DeckIds());
    for (int pile = 0; pile <= kLastStock; ++pile) {
        ASSERT_EQ(Ids(Cards(state, pile)), dealt[pile]) << "pile " << pile;
        for (const json& card : Cards(state, pile))
            EXPECT_EQ(card["up"], pile < kColumns && card == Cards(state, pile).back()) << "pile " << pile;
    }

    const std::vector<Step> steps = SolutionSteps();
    for (size_t n = 0; n < steps.size(); ++n) {
        const Step& step = steps[n];
        SCOPED_TRACE(::testing::Message() << "move " << n + 1);
        if (step.deal) {
            ASSERT_FALSE(Cards(state, step.from).empty());
            spider.Tap(Centre(Cards(state, step.from).back()["rect"]));
            state = Settled();
            ASSERT_TRUE(Cards(state, step.from).empty()) << "the stock tap dealt no row";
        } else {
            const int moved = Cards(state, step.from)[step.index]["id"];
            DragRun(state, step);
            state = Settled();
            const int now = PileOf(state, moved);
            ASSERT_TRUE(now == step.to || (now >= kFirstFoundation && now <= kLastFoundation))
                << "the run's lowest card lies on pile " << now << ", not on " << step.to;
        }
        ASSERT_EQ(state["game"]["step"], static_cast<int>(n + 1));
    }

    // 44 cards turned at 10 each, eight runs collected at 130 each, and the bonus of 200 less the 191 moves.
    constexpr int kMoves = 191, kScore = 44 * 10 + 8 * 130 + (200 - kMoves);
    ASSERT_EQ(steps.size(), static_cast<size_t>(kMoves));
    ASSERT_EQ(state["play"]["state"], "Complete");
    EXPECT_EQ(state["game"]["score"], kScore);
    EXPECT_EQ(state["play"]["wins"], 1);
    EXPECT_EQ(state["play"]["bestScore"], kScore);
    for (int foundation = kFirstFoundation; foundation <= kLastFoundation; ++foundation)
        EXPECT_EQ(Cards(state, foundation).size(), 13u) << "foundation " << foundation;

    spider.Send("wait 3");
    state = spider.Dump();
    EXPECT_EQ(state["dialogs"], json::array({"UIGameComplete"}));
    // A first win is the difficulty's record and today's best.
    const int seconds = state["game"]["time"];
    const std::pair<const char*, std::string> rows[] = {
        {"Score", std::to_string(kScore)},
        {"Moves", std::to_string(kMoves)},
        {"Time", platform::PadNumber(seconds / 60, 2) + ":" + platform::PadNumber(seconds % 60, 2)},
        {"Record", std::to_string(kScore)},
        {"Today", std::to_string(kScore)},
    };
    for (const auto& [row, figure] : rows) {
        const json* value = FindObject(state, std::string("GameCanvas/UIRoot/UIGameComplete/Panel/Box/") + row + "/Value");
        ASSERT_NE(value, nullptr) << row;
        EXPECT_EQ((*value)["text"], figure) << row;
    }

    spider.Send("click NewGameButton");
    spider.Send("wait 3");
    state = spider.Dump();
    EXPECT_EQ(state["dialogs"], json::array());
    EXPECT_EQ(state["play"]["state"], "Started");
    EXPECT_EQ(state["game"]["step"], 0);
    EXPECT_NE(Ids(Cards(state, 0)), dealt[0]) << "the next game is another deal";
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
