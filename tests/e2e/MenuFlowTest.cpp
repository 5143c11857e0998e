// The menu bar and the start-game box in the real program, in both window shapes: the bar keeps to a strip
// below the table, a tap on the table folds it, and the start button's box leads on to the statistics.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/Strings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

using nlohmann::json;

// Plays one script from start to end for each window shape and judges it afterwards: its five dump
// commands give five lines of JSON, one for each stage, namely the start, the folded bar, the open
// start box, the statistics and the end. The dumped rectangles are turned from position and size
// into edges, so that places can be compared between objects and between dumps.
struct Box {
    float left, top, right, bottom;  // window pixels, y down
};

Box BoxOf(const json& rect) {
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return {x, y, x + w, y + h};
}

// The dump lists the objects shown.
const json* Shown(const json& dump, const std::string& path) {
    // The path has to match in full, and the pointer returned reaches into the dump, so it is good
    // only as long as the dump lives.
    for (const json& object : dump["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

// Throws for an object that is not shown, which ends the test; where absence is a result to check,
// Shown is asked directly.
Box RectOf(const json& dump, const std::string& path) {
    const json* object = Shown(dump, path);
    if (!object) throw std::runtime_error("not shown: " + path);
    return BoxOf((*object)["rect"]);
}

TEST(MenuFlowTest, TheBarKeepsClearOfTheTableFoldsOnATapAndItsStartBoxLeadsToTheStatistics) {
    struct Shape {
        int width, height;
        const char* twin;
    };
    for (const Shape& shape : {Shape{720, 1280, "ItemP"}, Shape{1280, 720, "ItemL"}}) {
        SCOPED_TRACE(shape.twin);
        testsupport::TempDir data;
        // Slightly below the middle of the window: about 360, 704 in the upright shape and 640,
        // 396 in the wide one.
        const std::string emptyTable = platform::Format("tap {0} {1}\nwait 1\n", shape.width / 2, shape.height * 0.55);
        // The same tap is sent twice: the first folds the bar away and the second brings it back,
        // so the start button is in reach for the click that follows.
        const std::string script = "wait 8\ndump\n" + emptyTable + "dump\n" + emptyTable +
                                   "click StartButton\nwait 1\ndump\nclick StatisticsButton\nwait 1\ndump\n"
                                   "key Escape\nwait 1\nclick StartButton\nwait 1\nkey Escape\nwait 1\ndump\nquit\n";
        std::ofstream(data.path() + "/script.txt") << script;
        const auto result =
            testsupport::ChildProcess::Run({SPIDER_BINARY, "--headless", "--seed", "1", "--size",
                                            platform::Format("{0}x{1}", shape.width, shape.height), "--data-dir",
                                            data.path() + "/data", "--script", data.path() + "/script.txt"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::vector<json> dumps;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
        // Stops here when a dump is missing, since the checks below index all five.
        ASSERT_EQ(dumps.size(), 5u);

        const std::string bar = std::string("GameCanvas/UIRoot/UIMenu/") + shape.twin;
        const std::string box = "GameCanvas/UIRoot/UIStartGameBox";
        const Box table = RectOf(dumps[0], "GameCanvas/GamePanel");
        // The strip is taken from the first dump and serves as the measure for the later ones,
        // while the bar folds and unfolds.
        const Box strip = RectOf(dumps[0], bar);
        EXPECT_GE(strip.top, table.bottom) << "the bar lies below the table";
        EXPECT_EQ(strip.bottom, shape.height);
        for (const json& pile : dumps[0]["game"]["piles"])
            EXPECT_LE(BoxOf(pile["rect"]).bottom, strip.top) << "no pile starts under the bar";

        // With y running down, a top edge at or beyond the window's height leaves nothing of the
        // box in sight.
        EXPECT_GE(RectOf(dumps[1], bar + "/MenuBox").top, shape.height) << "folded out of sight";
        EXPECT_EQ(dumps[1]["game"]["step"], 0) << "the tap that folds is no move";

        EXPECT_TRUE(Shown(dumps[2], box));
        // Exact equality: unfolding has to bring the box back to the very place of the bar before
        // the fold.
        EXPECT_EQ(RectOf(dumps[2], bar + "/MenuBox").top, strip.top) << "unfolded again";

        EXPECT_EQ(dumps[3]["dialogs"], json::array({"UIStatistics"}));
        EXPECT_FALSE(Shown(dumps[3], box));

        // Back closed the statistics, then the box opened again and back closed it.
        EXPECT_EQ(dumps[4]["dialogs"], json::array());
        EXPECT_FALSE(Shown(dumps[4], box));
    }
}

}  // namespace
