// The table and the boxes over it in landscape windows of common shapes, as the real program lays them out:
// no pile runs off the window, the short game's columns spread over the width, and the score bar (which lies
// on the menu bar in landscape) stays in sight, also when the window is turned while the game runs.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr int kSpiderColumns = 10, kQuickColumns = 6;

struct Window {
    int width, height;
    int mode;  // the stored mode the player starts in
    int columns;
};

// Left, top, right and bottom of a dumped rectangle.
struct Edges {
    float left, top, right, bottom;
};
Edges EdgesOf(const json& rect) {
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return {x, y, x + w, y + h};
}

std::string SizeArgument(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

void ExpectPilesInside(const json& table, int width, int height) {
    constexpr float kBorder = 4;  // a card's edge and shadow need this much room inside the window
    for (const json& pile : table["game"]["piles"]) {
        const Edges edges = EdgesOf(pile["rect"]);
        EXPECT_GE(edges.left, kBorder) << "pile " << pile["id"];
        EXPECT_LE(edges.right, width - kBorder) << "pile " << pile["id"];
        EXPECT_GE(edges.top, 0) << "pile " << pile["id"];
        EXPECT_LE(edges.bottom, height) << "pile " << pile["id"];
    }
}

// The rectangle of the dumped object at that path; a failure when it is not shown.
Edges Shown(const json& dump, const std::string& path) {
    const json* object = FindObject(dump, path);
    EXPECT_NE(object, nullptr) << path;
    return object ? EdgesOf((*object)["rect"]) : Edges{};
}

TEST(LandscapeLayoutTest, PilesStayInTheWindowAndTheStartBoxLeavesTheScoreBarInSight) {
    for (const Window& window :
         {Window{1280, 720, kFourSuits, kSpiderColumns}, Window{1920, 1080, kFourSuits, kSpiderColumns},
          Window{2400, 1080, kFourSuits, kSpiderColumns}, Window{1280, 720, kQuickOneSuit, kQuickColumns}}) {
        const std::string size = SizeArgument(window.width, window.height);
        SCOPED_TRACE(size + (window.columns == kQuickColumns ? " quick game" : ""));
        testsupport::TempDir data;
        HeadlessSpider spider(DataFolderInMode(data.path() + "/data", window.mode), {"--size", size});
        spider.Send("wait 4");
        const json table = spider.Peek("game");
        ExpectPilesInside(table, window.width, window.height);
        // The six columns of the quick game a quarter card apart would huddle in the middle of the wide table.
        const float cardWidth = table["game"]["piles"][0]["rect"][2];
        for (int k = 1; k < window.columns && window.columns == kQuickColumns; ++k)
            EXPECT_GT(EdgesOf(table["game"]["piles"][k]["rect"]).left -
                          EdgesOf(table["game"]["piles"][k - 1]["rect"]).right,
                      cardWidth / 3)
                << "between columns " << k - 1 << " and " << k;

        spider.Send("click StartButton\nwait 1");
        const json shown = spider.Dump();
        EXPECT_LE(Shown(shown, "GameCanvas/UIRoot/UIStartGameBox/Box/ItemL").bottom,
                  Shown(shown, "GameCanvas/UIRoot/UITop").top);
        EXPECT_EQ(spider.Quit().exitCode, 0);
    }
}

// Where every pile and card of a dumped table lies.
std::vector<json> RectsOf(const json& table) {
    std::vector<json> rects;
    for (const json& pile : table["game"]["piles"]) {
        rects.push_back(pile["rect"]);
        for (const json& card : pile["cards"]) rects.push_back(card["rect"]);
    }
    return rects;
}

void ExpectSameRects(const json& seen, const json& expected) {
    const std::vector<json> a = RectsOf(seen), b = RectsOf(expected);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[i][k].get<float>(), b[i][k].get<float>(), 0.5f) << "rect " << i << " " << a[i] << " vs " << b[i];
}

// Turned by the player, the window's game is laid out as a start in that shape lays it out, and the next run
// starts in the orientation the window was turned to.
TEST(LandscapeLayoutTest, AWindowTurnedWhileTheGameRunsLaysTheTableOutForItsNewShape) {
    testsupport::TempDir data;
    const std::string folder = DataFolderInMode(data.path() + "/data", kFourSuits);
    json upright, turned;
    {
        HeadlessSpider spider(folder, {"--size", "720x1280"});
        spider.Send("wait 4");
        upright = spider.Peek("game");
        spider.Send("resize 1280 720\nwait 1");
        turned = spider.Dump();
        EXPECT_EQ(spider.Quit().exitCode, 0);
    }
    HeadlessSpider spider(folder);
    spider.Send("wait 4");
    ExpectSameRects(spider.Peek("game"), turned);
    spider.Send("resize 720 1280\nwait 1");
    json back = spider.Dump();
    ExpectSameRects(back, upright);
    for (const auto& [shown, width, height] : {std::tuple{&turned, 1280, 720}, std::tuple{&back, 720, 1280}}) {
        SCOPED_TRACE(SizeArgument(width, height));
        ExpectPilesInside(*shown, width, height);
        const Edges bar = Shown(*shown, "GameCanvas/UIRoot/UITop");
        EXPECT_GE(bar.top, 0);
        EXPECT_LE(bar.bottom,
                  Shown(*shown, width > height ? "GameCanvas/UIRoot/UIMenu/ItemL" : "GameCanvas/UIRoot/UIMenu/ItemP").top)
            << "the score bar lies above the menu bar";
    }
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
