// Leaving the real program in the middle of a game, in each way but a crash, and starting it again on the
// same data folder: the second run must come back to the very table, score, move count, clock and undo
// history the first one left.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.h"
#include "platform/Strings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

using nlohmann::json;
using testsupport::ChildProcess;

constexpr int kStockPile = 16;  // of the 48-card game, dealt from first

// One run of the program on a data folder, driven line by line.
class ProgramRun {
public:
    explicit ProgramRun(const std::string& dataDir)
        : spider_({SPIDER_BINARY, "--headless", "--seed", "1", "--data-dir", dataDir, "--script", "-"}) {}

    void Send(const std::string& command) { spider_.Write(command + "\n"); }
    json Dump() {
        Send("dump");
        auto line = spider_.ReadLine();
        if (!line) throw std::runtime_error("the program gave no dump");
        return json::parse(*line);
    }
    // A press and release at the centre of the rectangle.
    void Tap(const json& rect) { Send(platform::Format("tap {0} {1}", CentreX(rect), CentreY(rect))); }
    // Drags by the strip the covering cards leave visible at the top of `rect`, so that the card's
    // centre lands on the centre of `onto`.
    void DragOnto(const json& rect, const json& onto) {
        const float gripY = rect[1].get<float>() + 4;
        Send(platform::Format("drag {0} {1} {2} {3} 8", CentreX(rect), gripY, CentreX(onto),
                              gripY + CentreY(onto) - CentreY(rect)));
    }
    ChildProcess::Result Quit() {
        Send("quit");
        return spider_.Wait();
    }
    void Signal(int signal) { spider_.Signal(signal); }
    // With its input left open, so that the end of the script does not stand in for what ended it.
    ChildProcess::Result EndsOfItself() {
        EXPECT_TRUE(spider_.WaitForEnd()) << "the program is still running";
        return spider_.Wait();
    }

private:
    static float CentreX(const json& rect) { return rect[0].get<float>() + rect[2].get<float>() / 2; }
    static float CentreY(const json& rect) { return rect[1].get<float>() + rect[3].get<float>() / 2; }

    ChildProcess spider_;
};

const json& Pile(const json& dump, int id) { return dump["game"]["piles"][id]["cards"]; }

// The game's counters and states, apart from the piles.
json Counters(const json& dump) {
    json kept = {{"playState", dump["play"]["state"]}};
    for (const char* member : {"score", "step", "time", "state", "levelCode"}) kept[member] = dump["game"][member];
    return kept;
}

// How the first run ends; each returns the program's exit.
struct Leaving {
    const char* name;
    ChildProcess::Result (*leave)(ProgramRun&);
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class SavedGameRestartTest : public ::testing::TestWithParam<Leaving> {};

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, SavedGameRestartTest,
    ::testing::Values(Leaving{"BackgroundThenQuit",
                              [](ProgramRun& run) {
                                  run.Send("background");
                                  return run.Quit();
                              }},
                      Leaving{"WindowClose",
                              [](ProgramRun& run) {
                                  run.Send("close");
                                  return run.EndsOfItself();
                              }},
                      Leaving{"Sigterm",
                              [](ProgramRun& run) {
                                  run.Signal(SIGTERM);
                                  return run.EndsOfItself();
                              }},
                      Leaving{"Sigint",
                              [](ProgramRun& run) {
                                  run.Signal(SIGINT);
                                  return run.EndsOfItself();
                              }}),
    [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

TEST_P(SavedGameRestartTest, LeavingInTheMiddleAndStartingAgainRestoresTheGameAndItsUndoHistory) {
    testsupport::TempDir data;
    const std::string folder = data.path() + "/data";
    std::filesystem::create_directories(folder);
    {
        // The quick one-suit mode, picked and played: the first game is the built-in deal whose first
        // columns end in 8, 9 and 10.
        platform::PreferenceStore prefs(folder + "/prefs.sqlite");
        for (const char* key : {"Player_GameSelected", "Setting_GameSelected"}) prefs.SetInt(key, 1);
        prefs.Flush();
    }

    // Run 1: a tap, a drag and a stock deal, then some seconds of play; then the program is left.
    ProgramRun first(folder);
    first.Send("wait 3");
    json start = first.Dump();
    first.Tap(Pile(start, 0).back()["rect"]);  // the 8 goes onto the 9 and its column turns a card
    first.Send("wait 1");
    json moved = first.Dump();
    const json& nine = Pile(moved, 1)[Pile(moved, 1).size() - 2];
    first.DragOnto(nine["rect"], Pile(moved, 2).back()["rect"]);  // the 9-8 onto the 10
    first.Send("wait 1");
    json beforeLastMove = first.Dump();
    first.Tap(Pile(beforeLastMove, kStockPile).back()["rect"]);
    first.Send("wait 5");
    json left = first.Dump();
    ASSERT_EQ(left["game"]["step"], 3) << "every move was played";
    ASSERT_TRUE(Pile(left, kStockPile).empty()) << "the stock pile was dealt";
    ASSERT_GT(left["game"]["time"].get<int>(), 5) << "the clock ran";
    const ChildProcess::Result end = GetParam().leave(first);
    EXPECT_EQ(end.exitCode, 0) << end.err;

    // Run 2, as soon as the table is laid: every card in its place with its face, and the same counters.
    ProgramRun second(folder);
    second.Send("wait 3");
    json restored = second.Dump();
    EXPECT_EQ(Counters(restored), Counters(left));
    EXPECT_EQ(restored["game"]["piles"], left["game"]["piles"]);

    // The history came back too: an undo takes back the stock deal of the first run.
    second.Send("key ctrl+Z");
    second.Send("wait 2");
    json undone = second.Dump();
    EXPECT_EQ(undone["game"]["piles"], beforeLastMove["game"]["piles"]);
    EXPECT_EQ(undone["game"]["step"], 4) << "the undo counts as a move";
    EXPECT_EQ(second.Quit().exitCode, 0);
}

}  // namespace
