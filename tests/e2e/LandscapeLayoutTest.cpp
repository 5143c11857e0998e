// The table and the boxes over it in landscape windows of common shapes, as the real program lays them out:
// no pile runs off the window, the short game's columns spread over the width, and the score bar (which lies
// on the menu bar in landscape) stays in sight, also when the window is turned while the game runs.
#include <gtest/gtest.h>

#include <string>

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

TEST(LandscapeLayoutTest, AWindowTurnedWhileTheGameRunsLaysTheTableOutForItsNewShape) {
    testsupport::TempDir data;
    HeadlessSpider spider(DataFolderInMode(data.path() + "/data", kFourSuits), {"--size", "720x1280"});
    spider.Send("wait 4");
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(SizeArgument(width, height));
        spider.Send("resize " + std::to_string(width) + " " + std::to_string(height) + "\nwait 1");
        const json turned = spider.Dump();
        ExpectPilesInside(turned, width, height);
        const Edges bar = Shown(turned, "GameCanvas/UIRoot/UITop");
        EXPECT_GE(bar.top, 0);
        EXPECT_LE(bar.bottom, Shown(turned, width > height ? "GameCanvas/UIRoot/UIMenu/ItemL" : "GameCanvas/UIRoot/UIMenu/ItemP").top)
            << "the score bar lies above the menu bar";
    }
    EXPECT_EQ(spider.Quit().exitCode, 0);
}

}  // namespace
