// How cards look to the player, read from the pictures the real program saves: a refused tap shakes a card
// without changing its picture, and a covered face-up card is shaded, its rank still readable.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/HeadlessSpider.h"
#include "tests/e2e/Screenshot.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr int kColumns = 10;  // a new player plays Spider

struct Shape {
    const char* name;
    const char* size;
};

// A column whose top card no other column's top takes, on a table without an empty column: a tap on that
// card finds nowhere to go.
std::optional<int> ColumnOfARefusedCard(const json& table) {
    for (int k = 0; k < kColumns; ++k) {
        const int rank = PileCards(table, k).back()["rank"];
        bool fits = false;
        for (int other = 0; other < kColumns; ++other)
            fits = fits || (other != k && PileCards(table, other).back()["rank"] == rank + 1);
        if (!fits) return k;
    }
    return std::nullopt;
}

class CardFaceTest : public ::testing::Test {
protected:
    // The first deal of a new player, dealt and settled.
    json Start(HeadlessSpider& spider) {
        spider.Send("wait 4");
        json table = spider.Peek("game play");
        EXPECT_EQ(table["play"]["state"], "Started");
        EXPECT_EQ(table["game"]["isAutoPlay"], false);
        return table;
    }
    // Saves what the window shows and reads it back once the program has written it.
    Screenshot Shot(HeadlessSpider& spider, const std::string& name) {
        const std::string file = data.path() + "/" + name + ".png";
        spider.Send("shot " + file);
        spider.Peek("frame");
        return Screenshot(file);
    }

    testsupport::TempDir data;
};

TEST_F(CardFaceTest, ARefusedTapShakesTheCardAndLeavesItsFaceAsItWas) {
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        SCOPED_TRACE(shape.name);
        HeadlessSpider spider(data.path() + "/" + shape.name, {"--size", shape.size});
        const json table = Start(spider);
        const std::optional<int> column = ColumnOfARefusedCard(table);
        ASSERT_TRUE(column) << "every top card fits on another column";
        const json& card = PileCards(table, *column).back();
        const Screenshot before = Shot(spider, std::string(shape.name) + "-before");

        spider.Tap(Centre(card["rect"]));
        spider.Send("wait 2");
        const json after = spider.Peek("game");
        EXPECT_EQ(PileCards(after, *column).back()["id"], card["id"]) << "the card stayed where it was";
        EXPECT_EQ(after["game"]["step"], 0);
        EXPECT_LT(Shot(spider, std::string(shape.name) + "-after").Difference(before, card["rect"]), 0.02)
            << "the card is drawn as it was before the shake";
        EXPECT_EQ(spider.Quit().exitCode, 0);
    }
}

TEST_F(CardFaceTest, ACoveredFaceUpCardIsShadedAndItsRankStaysReadable) {
    HeadlessSpider spider(data.path() + "/data");
    const json table = Start(spider);
    int stock = 22;
    while (PileCards(table, stock).empty()) --stock;
    spider.Tap(Centre(PileCards(table, stock).back()["rect"]));
    spider.Send("wait 2");
    const json dealt = spider.Peek("game");
    const Screenshot picture = Shot(spider, "dealt");

    int dimmed = 0;
    for (int k = 0; k < kColumns; ++k) {
        const json& cards = PileCards(dealt, k);
        for (size_t i = 0; i + 1 < cards.size(); ++i) {
            if (cards[i]["dimmed"] != true) continue;
            ++dimmed;
            // The strip that the next card leaves visible, where the rank sign is.
            json strip = cards[i]["rect"];
            strip[3] = cards[i + 1]["rect"][1].get<float>() - strip[1].get<float>();
            const int pixels = static_cast<int>(strip[2].get<float>() * strip[3].get<float>());
            SCOPED_TRACE("column " + std::to_string(k) + ", card " + std::to_string(i));
            EXPECT_GT(picture.Count(strip, [](platform::Color c) { return Luminance(c) < 0.3f; }), pixels / 40)
                << "the rank's ink shows through";
            EXPECT_LT(picture.Count(strip, [](platform::Color c) { return Luminance(c) > 0.9f; }), pixels / 20)
                << "the face is darker than an uncovered one";
        }
    }
    EXPECT_GT(dimmed, 0) << "the row dealt covers face-up cards that cannot be picked up";
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
