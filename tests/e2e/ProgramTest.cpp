// The real `spider` program, driven through its command line and its script driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Strings.h"
#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using e2e::FindObject;
using testsupport::ChildProcess;

// Runs the built program as a child process and judges it from outside, by exit code, standard
// output, standard error and the files it leaves. One-shot tests pass a script file and read the
// finished result. Conversational ones pass "--script -" and alternate writing commands with
// reading back one line of JSON per dump, so each step can depend on the state before it. The
// fixture's temporary folder is new for each test, but runs within a test that use its "data"
// subfolder share whatever an earlier run saved there.
class ProgramTest : public ::testing::Test {
protected:
    std::vector<std::string> Spider(std::vector<std::string> args) {
        args.insert(args.begin(), SPIDER_BINARY);
        return args;
    }
    std::vector<std::string> Headless(std::vector<std::string> args) {
        // The fixed options follow the caller's, and "--data-dir" has to stay last because the
        // next line supplies its value. For example {"--script", "-"} becomes the binary, --script
        // - --headless --seed 1 --data-dir and the folder.
        for (const char* fixed : {"--headless", "--seed", "1", "--data-dir"}) args.insert(args.end(), fixed);
        args.push_back(data.path() + "/data");
        return Spider(args);
    }
    std::string WriteScript(const std::string& text) {
        std::string path = data.path() + "/script.txt";
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // child opens it. The path is fixed: a second call replaces the first script, which must
        // have been run by then.
        std::ofstream(path) << text;
        return path;
    }
    ChildProcess::Result RunScript(const std::string& text) {
        return ChildProcess::Run(Headless({"--script", WriteScript(text)}));
    }

    testsupport::TempDir data;
};

TEST_F(ProgramTest, HelpListsTheOptionsAndKeysAndVersionSaysWhichBuildThisIs) {
    auto help = ChildProcess::Run(Spider({"--help"}));
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--size", "--seed", "--data-dir", "--script", "--version", "Ctrl+Z"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    auto version = ChildProcess::Run(Spider({"--version"}));
    EXPECT_EQ(version.exitCode, 0);
    // An exact match, so the version has to be the whole of standard output.
    EXPECT_EQ(version.out, std::string("spider ") + SPIDER_VERSION + "\n");
}

TEST_F(ProgramTest, BadSetUpFailsWithOneLineAndLeavesNothingBehind) {
    // Nothing creates this folder beforehand and every case names it, so finding it afterwards
    // means a failing run had already begun to set itself up.
    const std::string dataDir = data.path() + "/fresh";
    struct Case {
        std::vector<std::string> argv;
        int exitCode;
        std::string line;
    };
    // Faults in the command line, an unreadable script among them, exit with 2; a missing assets
    // folder exits with 1. The last case goes through env so that the variable is set for that
    // child alone.
    const Case cases[] = {
        {Spider({"--data-dir", dataDir, "--bogus"}), 2, "spider: unknown option '--bogus' (see --help)\n"},
        {Spider({"--data-dir", dataDir, "--size", "big"}), 2,
         "spider: --size expects WIDTHxHEIGHT in pixels (360 to 16384 each), e.g. 720x1280, not 'big'\n"},
        {Spider({"--headless", "--data-dir", dataDir, "--script", data.path() + "/none.txt"}), 2,
         "spider: cannot read the script " + data.path() + "/none.txt\n"},
        {{"/usr/bin/env", "SPIDER_ASSETS=" + data.path() + "/no-assets", SPIDER_BINARY, "--headless", "--data-dir",
          dataDir},
         1,
         "spider: assets folder not found: " + data.path() + "/no-assets\n"},
    };
    for (const Case& c : cases) {
        auto result = ChildProcess::Run(c.argv);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.line;
        EXPECT_EQ(result.err, c.line);
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(fs::exists(dataDir)) << c.line;
    }
}

TEST_F(ProgramTest, ScriptErrorNamesItsLine) {
    std::string script = WriteScript("frames 1\n# a comment\nfly 2\n");
    auto result = ChildProcess::Run(Headless({"--script", script}));
    EXPECT_EQ(result.exitCode, 1);
    // Comparing from the last "spider:" to the end ignores anything logged earlier, yet still
    // requires the message to be the final output.
    EXPECT_EQ(result.err.substr(result.err.rfind("spider:")),
              "spider: script " + script + ": line 3: unknown command 'fly'\n");
}

// Left to itself SDL falls back to a driver that draws nowhere, and the window run would play on unseen.
TEST_F(ProgramTest, AWindowRunWithoutADisplaySaysSoAndFails) {
    // With a graphics device present the program might open a window without a display server, and
    // the failure expected below would not come.
    if (fs::exists("/dev/dri")) GTEST_SKIP() << "a display may answer on this machine's graphics device";
    // The empty script ends a run that opened a window after all, rather than leaving it to play.
    auto result = ChildProcess::Run({"/usr/bin/env", "-u", "SDL_VIDEODRIVER", "-u", "WAYLAND_DISPLAY", "DISPLAY=:4711",
                                     SPIDER_BINARY, "--size", "720x1280", "--data-dir", data.path() + "/data",
                                     "--script", "-"});
    EXPECT_EQ(result.exitCode, 1);
    const size_t last = result.err.rfind("spider:");
    // Stops here when no message was printed, since substr below throws on npos.
    ASSERT_NE(last, std::string::npos) << result.err;
    EXPECT_TRUE(result.err.substr(last).starts_with("spider: no display could be opened: ")) << result.err;
}

// The game keeps its log to errors; --verbose shows the rest, such as the moment the first frame is drawn.
TEST_F(ProgramTest, VerboseRunsPrintTheLinesTheGameFilters) {
    std::string script = WriteScript("frames 2\n");
    auto quiet = ChildProcess::Run(Headless({"--script", script}));
    // This second run starts on the data folder the first one left, so the lines looked for must
    // be ones that do not depend on a fresh start.
    auto verbose = ChildProcess::Run(Headless({"--script", script, "--verbose"}));
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    for (const char* line : {"[info] renderer: first frame drawn", "[info] dpi: "}) {
        EXPECT_EQ(quiet.err.find(line), std::string::npos) << line;
        EXPECT_NE(verbose.err.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    // First and last position agree when the text occurs once. They would also agree if it were
    // absent, which the loop above has already ruled out.
    EXPECT_EQ(verbose.err.find("first frame drawn"), verbose.err.rfind("first frame drawn")) << "once";
}

TEST_F(ProgramTest, StdinScriptRunsStepByStep) {
    ChildProcess spider(Headless({"--script", "-"}));
    spider.Write("frames 2\ndump\n");
    // Reading the answer before writing more keeps test and program in step; an empty result means
    // no line came and ends the test before it is dereferenced.
    auto first = spider.ReadLine();
    ASSERT_TRUE(first);
    EXPECT_EQ(nlohmann::json::parse(*first)["frame"], 2);

    spider.Write("wait 1\ndump\n");
    auto second = spider.ReadLine();
    ASSERT_TRUE(second);
    nlohmann::json state = nlohmann::json::parse(*second);
    // A scripted second is 60 frames, so the 2 frames already run plus 60 make 62.
    EXPECT_EQ(state["frame"], 62);
    EXPECT_NE(FindObject(state, "GameCanvas/UIRoot/UITop"), nullptr);

    // The command after quit must neither run nor turn the exit into an error. Both dumps were
    // already taken by ReadLine, so nothing may be left in the output.
    spider.Write("quit\nframes 1\n");
    auto result = spider.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_F(ProgramTest, ScreenshotIsAPngOfTheWindowSize) {
    const std::string shot = data.path() + "/table.png";
    auto result =
        ChildProcess::Run(Headless({"--size", "360x640", "--script", WriteScript("frames 1\nshot " + shot + "\n")}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ifstream file(shot, std::ios::binary);
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width at offset 16 and height at 20, 4 bytes each.
    std::string head(24, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    ASSERT_TRUE(file) << "no file or shorter than a PNG header";
    EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // PNG stores integers with the high byte first. Each char goes through uint8_t because a
    // signed char would spread its sign over the higher bits: 640 is 00 00 02 80, and 0x80 must
    // count as 128 to give 2 * 256 + 128.
    auto bigEndian = [&](size_t at) {
        return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
               (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3]));
    };
    EXPECT_EQ(bigEndian(16), 360u) << "IHDR width";
    EXPECT_EQ(bigEndian(20), 640u) << "IHDR height";

    // The parent folders do not exist, so saving fails on the script's first and only line.
    auto unwritable = RunScript("shot " + data.path() + "/missing/folder/table.png\n");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("line 1: cannot save the screenshot"), std::string::npos) << unwritable.err;
}

TEST_F(ProgramTest, DraggedCardMovesWithThePointer) {
    ChildProcess spider(Headless({"--script", "-"}));
    auto topOf = [](const nlohmann::json& dump, int pile) { return dump["game"]["piles"][pile]["cards"].back(); };
    spider.Write("wait 3\ndump\n");
    nlohmann::json before = nlohmann::json::parse(spider.ReadLine().value_or("{}"));
    auto rect = topOf(before, 0)["rect"];
    // A rect is left, top, width and height, so this is the card's centre.
    float x = rect[0].get<float>() + rect[2].get<float>() / 2, y = rect[1].get<float>() + rect[3].get<float>() / 2;

    // No release is sent, so the dump catches the card still held. Moves are absolute positions:
    // the card must end up offset by the last one, 150 left and 200 down from the press, not by
    // the sum of both.
    spider.Write(
        platform::Format("press {0} {1}\nmove {2} {3}\nmove {4} {5}\ndump\n", x, y, x - 20, y + 20, x - 150, y + 200));
    nlohmann::json held = nlohmann::json::parse(spider.ReadLine().value_or("{}"));
    auto moved = topOf(held, 0)["rect"];
    EXPECT_FLOAT_EQ(moved[0].get<float>(), rect[0].get<float>() - 150);
    EXPECT_FLOAT_EQ(moved[1].get<float>(), rect[1].get<float>() + 200);
    EXPECT_EQ(moved[2], rect[2]);
    // The card under it stays where it was.
    auto below = [](const nlohmann::json& dump) { return dump["game"]["piles"][0]["cards"][3]["rect"]; };
    EXPECT_EQ(below(held), below(before));
    EXPECT_EQ(spider.Wait().exitCode, 0);
}

// Card counts of the piles, by pile id.
std::vector<size_t> PileSizes(const nlohmann::json& dump) {
    std::vector<size_t> sizes;
    // Sizes follow the order of the dump, so indexing the result by pile id relies on the piles
    // being listed by id from 0.
    for (const nlohmann::json& pile : dump["game"]["piles"]) sizes.push_back(pile["cards"].size());
    return sizes;
}

TEST_F(ProgramTest, FirstRunDealsThenTheStockDealsARowThatCtrlZTakesBack) {
    ChildProcess spider(Headless({"--script", "-"}));
    spider.Write("frames 120\ndump\n");
    nlohmann::json dealt = nlohmann::json::parse(spider.ReadLine().value_or("{}"));
    EXPECT_EQ(dealt["play"]["state"], "Started");
    EXPECT_EQ(dealt["game"]["state"], "Started");
    EXPECT_EQ(dealt["game"]["type"], "Normal");
    EXPECT_EQ(dealt["game"]["levelCode"], 99999) << "a new player's first game is the built-in deal";
    EXPECT_EQ(dealt["game"]["isWin"], false);
    EXPECT_EQ(FindObject(dealt, "GameCanvas/UILoadingScene"), nullptr) << "the loading screen is still up";
    const std::vector<size_t> start = PileSizes(dealt);
    // Ten columns (0 to 9), eight foundations (10 to 17) and five stock piles (18 to 22). The
    // count is asserted because the indexing below would otherwise run past the end.
    ASSERT_EQ(start.size(), 23u);
    EXPECT_EQ(start[0], 6u);
    EXPECT_EQ(start[22], 10u);

    // Pile 22 is the stock pile dealt first; its ten cards give one to each column, which leaves
    // it empty.
    const auto& stockTop = dealt["game"]["piles"][22]["cards"].back()["rect"];
    spider.Write(platform::Format("tap {0} {1}\nwait 2\ndump\n",
                                  stockTop[0].get<float>() + stockTop[2].get<float>() / 2,
                                  stockTop[1].get<float>() + stockTop[3].get<float>() / 2));
    nlohmann::json afterDeal = nlohmann::json::parse(spider.ReadLine().value_or("{}"));
    EXPECT_EQ(afterDeal["play"]["state"], "Playing");
    const std::vector<size_t> dealtRow = PileSizes(afterDeal);
    for (int pile = 0; pile < 10; ++pile) EXPECT_EQ(dealtRow[pile], start[pile] + 1) << "pile " << pile;
    EXPECT_EQ(dealtRow[22], 0u);

    spider.Write("key ctrl+Z\nwait 2\ndump\nquit\n");
    nlohmann::json undone = nlohmann::json::parse(spider.ReadLine().value_or("{}"));
    // Only the card counts are compared with the start, not which cards lie where.
    EXPECT_EQ(PileSizes(undone), start);
    EXPECT_EQ(undone["game"]["step"], 2) << "the deal and its undo each count a move";
    EXPECT_EQ(spider.Wait().exitCode, 0);
}

// The video driver is SDL's dummy one under the tests, so this window exists but shows nowhere; a headless
// run's offscreen surface takes the window's place.
TEST_F(ProgramTest, AWideWindowOrSurfaceLaysTheTableOutInLandscape) {
    // Runs the game once and returns whether the stock lies lower than the first column, with the
    // play state, so that a run still on the loading screen cannot pass on layout alone. It builds
    // on Spider rather than Headless because two of the four runs need a window.
    auto tableShape = [&](std::vector<std::string> args) {
        for (const char* common : {"--seed", "1", "--script"}) args.push_back(common);
        args.push_back(WriteScript("frames 150\ndump\nquit\n"));
        args.push_back("--data-dir");
        args.push_back(data.path() + "/data");
        auto result = ChildProcess::Run(Spider(args));
        // Clears the saved game so that the next run deals afresh and reaches "Started" as this
        // one did, whatever its size.
        fs::remove_all(data.path() + "/data");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const nlohmann::json dump = nlohmann::json::parse(result.out);
        const auto& stock = dump["game"]["piles"][22]["rect"];
        const auto& firstColumn = dump["game"]["piles"][0]["rect"];
        // Window y grows downwards, so a larger top edge means lower on the screen: true for
        // landscape, false for portrait.
        return std::pair{stock[1].get<float>() > firstColumn[1].get<float>(), dump["play"]["state"]};
    };
    // In portrait the stock sits above the columns; in landscape it moves down the right-hand side.
    const auto portrait = std::pair(false, nlohmann::json("Started"));
    const auto landscape = std::pair(true, nlohmann::json("Started"));
    EXPECT_EQ(tableShape({"--size", "720x1280"}), portrait);
    EXPECT_EQ(tableShape({"--size", "1280x720"}), landscape);
    EXPECT_EQ(tableShape({"--headless", "--size", "720x1280"}), portrait);
    EXPECT_EQ(tableShape({"--headless", "--size", "1280x720"}), landscape);
}

}  // namespace
