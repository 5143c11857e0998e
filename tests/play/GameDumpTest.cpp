/*
 * Checks the state dump by laying a small table, registering the game's section and comparing the
 * resulting JSON with the cards, score and time that were set. Registration has to come before the
 * dump is built, or there is no "game" section to read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/StateDump.h"
#include "play/GameDump.h"
#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

// Suits and ranks both count from 1: Id(2, 6) is 13 + 5 = 18.
int Id(int suit, int rank) { return (suit - 1) * 13 + rank - 1; }

class GameDumpTest : public TableHarness {
protected:
    void SetUp() override { Build<Spider>(ShareData::DIFFICULTY_4); }
};

TEST_F(GameDumpTest, DriverDumpShowsTheTablePileByPile) {
    Lay(3, {Id(4, 12), Id(2, 6)}, 1);
    score_.Init(25, 2, 9);
    GameDump::Register();
    nlohmann::json game = platform::StateDump::Current().Build(runtime())["game"];
    EXPECT_EQ(game["kind"], "Spider");
    EXPECT_EQ(game["difficulty"], 4);
    EXPECT_EQ(game["score"], 25);
    EXPECT_EQ(game["time"], 9);
    EXPECT_EQ(game["isAutoPlay"], false);
    ASSERT_EQ(game["piles"].size(), 23u);
    const nlohmann::json& pile = game["piles"][3];
    EXPECT_EQ(pile["id"], 3);
    ASSERT_EQ(pile["cards"].size(), 2u);
    EXPECT_EQ(pile["cards"][1]["id"], Id(2, 6));
    EXPECT_EQ(pile["cards"][1]["rank"], 6);
    EXPECT_EQ(pile["cards"][1]["color"], 2);
    EXPECT_EQ(pile["cards"][1]["up"], true);
    EXPECT_EQ(pile["cards"][0]["up"], false);
    // A face-down card still counts as shown; "up" and "shown" are separate facts.
    EXPECT_EQ(pile["cards"][0]["shown"], true);
    EXPECT_EQ(pile["rect"].size(), 4u);
}

}  // namespace
}  // namespace TorvelGame::testing
