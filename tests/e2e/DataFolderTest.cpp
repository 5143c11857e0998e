// A data folder the game cannot write to: a file where the folder belongs, a read-only folder, a full disk. The
// game says so once, plays on without saving, and leaves what is there as it was. The read-only and full folders
// are mounts in a mount namespace of the program's own (unshare), so nothing outside the test sees them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

constexpr int kFirstStock = 18;

std::vector<std::string> ErrorLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("[error]")) lines.push_back(line);
    return lines;
}

// The last stock pile that still has cards: its top card deals the next row.
int DealingStock(const json& state) {
    int dealing = -1;
    for (const json& pile : state["game"]["piles"])
        if (pile["id"] >= kFirstStock && !pile["cards"].empty()) dealing = pile["id"];
    return dealing;
}

// Runs the program on the folder: a row dealt, the app sent away and back, a new deal, a quit. Gives the standard
// error, having checked that the game played through all of it; `restoredStep` is the move count it starts on.
std::string PlayOn(const std::string& folder, int restoredStep, std::vector<std::string> launcher = {}) {
    HeadlessSpider spider(folder, {}, std::move(launcher));
    spider.Send("wait 3");
    json state = spider.Peek("game play");
    EXPECT_EQ(state["game"]["step"], restoredStep);
    EXPECT_EQ(state["game"]["fault"], nullptr);
    const int stock = DealingStock(state);
    EXPECT_GE(stock, kFirstStock);
    if (stock >= kFirstStock) {
        state = PlayStep(spider, state, {true, stock, 0, 0});
        EXPECT_EQ(state["game"]["step"], restoredStep + 1) << "the row was dealt";
    }
    spider.Send("background\nforeground\nkey N\nwait 1\nclick NewGameButton\nwait 3\nbackground\nforeground");
    EXPECT_EQ(spider.Peek("game")["game"]["step"], 0) << "a new deal";
    const testsupport::ChildProcess::Result result = spider.Quit();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.err;
}

// The one message of a game that cannot save.
void ExpectOneMessage(const std::string& err, std::string_view saying) {
    const std::vector<std::string> errors = ErrorLines(err);
    ASSERT_EQ(errors.size(), 1u) << err;
    EXPECT_NE(errors[0].find(saying), std::string::npos) << errors[0];
}

class DataFolderTest : public ::testing::Test {
protected:
    // `unshare` (util-linux) with a mount namespace of its own running the shell line before the program; empty,
    // with the test skipped, where the machine allows none.
    std::vector<std::string> InOwnMounts(const std::string& setup) {
        const std::string program = "/usr/bin/unshare";
        if (!std::filesystem::exists(program)) return {};
        const std::vector<std::string> unshare = {program, geteuid() == 0 ? "-m" : "-rm"};
        std::vector<std::string> probe = unshare;
        probe.insert(probe.end(), {"sh", "-c", "mount -t tmpfs tmpfs " + data_.path()});
        if (testsupport::ChildProcess::Run(probe).exitCode != 0) return {};
        std::vector<std::string> launcher = unshare;
        launcher.insert(launcher.end(), {"sh", "-c", setup + " && exec \"$0\" \"$@\""});
        return launcher;
    }

    std::string Folder() const { return data_.path() + "/data"; }

    testsupport::TempDir data_;
};

TEST_F(DataFolderTest, AFileInThePlaceOfTheFolderIsNamedOnceAndLeftAsItWas) {
    std::ofstream(Folder()) << "in the way";
    ExpectOneMessage(PlayOn(Folder(), 0), "cannot create the data folder " + Folder());
    EXPECT_EQ(testsupport::ReadFile(Folder()), "in the way");
}

TEST_F(DataFolderTest, AReadOnlyFolderGivesBackTheSavedGameAndKeepsItAsItWas) {
    std::filesystem::create_directories(Folder());
    {
        HeadlessSpider spider(Folder());
        spider.Send("wait 3");
        const json state = spider.Peek("game play");
        ASSERT_EQ(PlayStep(spider, state, {true, DealingStock(state), 0, 0})["game"]["step"], 1);
        spider.Send("background");
        ASSERT_EQ(spider.Quit().exitCode, 0);
    }
    const std::string store = testsupport::ReadFile(Folder() + "/prefs.sqlite");
    const std::vector<std::string> launcher =
        InOwnMounts("mount --bind " + Folder() + " " + Folder() + " && mount -o remount,ro,bind " + Folder());
    if (launcher.empty()) GTEST_SKIP() << "no mount namespace on this machine";
    ExpectOneMessage(PlayOn(Folder(), 1, launcher), "the game plays on");
    EXPECT_EQ(testsupport::ReadFile(Folder() + "/prefs.sqlite"), store);
}

TEST_F(DataFolderTest, AFullDiskIsNamedOnceWhetherTheStoreCannotOpenOrCannotGrow) {
    std::filesystem::create_directories(Folder());
    // Room for nothing, then room for the store to open but not for the first saved game.
    for (int roomKilobytes : {0, 100}) {
        SCOPED_TRACE(::testing::Message() << roomKilobytes << " kB free");
        const std::vector<std::string> launcher =
            InOwnMounts("mount -t tmpfs -o size=1m tmpfs " + Folder() + " && head -c " +
                        std::to_string((1024 - roomKilobytes) * 1024) + " /dev/zero > " + Folder() + "/filler");
        if (launcher.empty()) GTEST_SKIP() << "no mount namespace on this machine";
        ExpectOneMessage(PlayOn(Folder(), 0, launcher), "the game plays on");
    }
}

}  // namespace
