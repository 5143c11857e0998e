/*
 * Checks the static helpers of Tools: time and list text, enum parsing, text file loading, look-up
 * by tag, and conversion between window pixels and the game table's own space. Tests of pure text
 * run without a fixture; those that use files, the log or game objects build on the RuntimeTest
 * fixture. The screen tests share one tagged table under a canvas, built afresh for each test, and
 * either let Tools find it by its tag or pass it in directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/Canvas.h"
#include "services/MyOrientation.h"
#include "table/Tools.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using platform::GameObject;
using platform::Vec2;

class ToolsTest : public testsupport::RuntimeTest {};

TEST(ToolsText, TimeStringShowsHoursOnlyFromOneHourOn) {
    // Only the first element spells out std::pair, which fixes the element type of the list; the
    // others are converted to it. 3661 is 3600 + 60 + 1, hence 01:01:01.
    for (auto [seconds, text] : {std::pair{0, "00:00"},
                                 {59, "00:59"},
                                 {60, "01:00"},
                                 {3599, "59:59"},
                                 {3600, "01:00:00"},
                                 {3661, "01:01:01"},
                                 {36000 + 125, "10:02:05"}}) {
        EXPECT_EQ(Tools::TimeString(seconds), text) << seconds;
    }
}

TEST(ToolsText, ListHelpers) {
    EXPECT_EQ(Tools::ConvertListIntToStr({3, 1, 20}), "3,1,20,");
    EXPECT_EQ(Tools::ConvertListIntToStr({}), "");
    EXPECT_EQ(Tools::MinAtIntList({4, -2, 7}), -2);
    // Any int could be a real minimum, so an empty list throws instead of returning a marker
    // value.
    EXPECT_THROW(Tools::MinAtIntList({}), std::invalid_argument);
}

TEST(ToolsText, ParseEnumIgnoresCase) {
    // A match becomes an enum value through its position, so the names must stand in the order of
    // MyOrientation: "LANDSCAPE" matches index 1.
    constexpr std::array<std::string_view, 3> names{"Portrait", "Landscape", "Auto"};
    EXPECT_EQ(Tools::ParseEnum<MyOrientation>("LANDSCAPE", names), MyOrientation::Landscape);
    EXPECT_EQ(Tools::ParseEnum<MyOrientation>("auto", names), MyOrientation::Auto);
    EXPECT_EQ(Tools::ParseEnum<MyOrientation>("sideways", names), std::nullopt);
}

TEST_F(ToolsTest, LoadTextFileLogsThePathAndReadsNothingWithoutOne) {
    std::string path = dataDir() + "/level.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadTextFile opens the file.
    std::ofstream(path) << "[1,2]\n";
    testsupport::LogCapture log;
    EXPECT_EQ(Tools::LoadTextFile(path), "[1,2]\n");
    EXPECT_TRUE(log.Contains("path :" + path));
    EXPECT_EQ(Tools::LoadTextFile(""), std::nullopt);
    EXPECT_EQ(Tools::LoadTextFile(dataDir() + "/missing.json"), std::nullopt);
}

TEST_F(ToolsTest, GetComponentWithTagFindsTheTaggedObjectsComponent) {
    // A miss must not be remembered, because the same tag is asked for again once an object
    // carries it.
    EXPECT_EQ(Tools::GetComponentWithTag<platform::CanvasGroup>("GameBgClick"), nullptr);
    GameObject* background = GameObject::Create("Background");
    background->SetTag("GameBgClick");
    auto* group = background->AddComponent<platform::CanvasGroup>();
    EXPECT_EQ(Tools::GetComponentWithTag<platform::CanvasGroup>("GameBgClick"), group);
}

// A 720 x 1280 canvas filling a window of the same size, so one window pixel is one reference pixel, with
// the table 100 right of and 200 above the canvas centre, at half scale.
class ToolsScreenTest : public ToolsTest {
protected:
    void SetUp() override {
        GameObject* root = GameObject::CreateRect("Canvas", nullptr, {720, 1280});
        root->AddComponent<platform::Canvas>();
        table = GameObject::CreateRect("GameTable", root, {400, 600});
        table->SetTag("GameTable");
        table->SetLocalPosition({100, 200});
        table->SetLocalScale({0.5f, 0.5f, 1});
    }
    GameObject* table = nullptr;
};

TEST_F(ToolsScreenTest, ScreenPointsMapIntoTheTablesLocalSpace) {
    ASSERT_EQ(Tools::GetGameTable(), table);
    EXPECT_NE(Tools::GetGameTableCanvas(), nullptr);
    // Window centre (360, 640) is the canvas origin; y grows downwards on screen.
    Vec2 local = Tools::ScreenPointToLocalPointInGameTable({360 + 100 + 50, 640 - 200 - 25});
    // The point is 50 right of and 25 above the table's centre at (460, 440); dividing by the
    // scale of 0.5 gives (100, 50).
    EXPECT_FLOAT_EQ(local.x, 100);
    EXPECT_FLOAT_EQ(local.y, 50);
}

TEST_F(ToolsScreenTest, TheTableIsKeptAfterTheFirstLookUp) {
    ASSERT_EQ(Tools::GetGameTable(), table);
    // A new search by tag would now find nothing, so only the pointer kept from the call above can
    // pass.
    table->SetTag("Untagged");
    EXPECT_EQ(Tools::GetGameTable(), table);
}

TEST_F(ToolsScreenTest, RectanglesAndHitTestsInScreenSpace) {
    // 400 x 600 at half scale: 200 x 300 on screen around (460, 440).
    platform::Rect screen = Tools::RectTransformToScreenSpace(*table);
    EXPECT_FLOAT_EQ(screen.x, 360);
    EXPECT_FLOAT_EQ(screen.y, 290);
    EXPECT_FLOAT_EQ(screen.w, 200);
    EXPECT_FLOAT_EQ(screen.h, 300);
    // The area spans x 360 to 560 and y 290 to 590. The four points lie one pixel inside or
    // outside it, which leaves the exact edges open.
    EXPECT_TRUE(Tools::RectangleContainsScreenPoint(*table, {361, 291}));
    EXPECT_TRUE(Tools::RectangleContainsScreenPoint(*table, {559, 589}));
    EXPECT_FALSE(Tools::RectangleContainsScreenPoint(*table, {561, 440}));
    EXPECT_FALSE(Tools::RectangleContainsScreenPoint(*table, {460, 289}));
}

}  // namespace
}  // namespace TorvelGame
