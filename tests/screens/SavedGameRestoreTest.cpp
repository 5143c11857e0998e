// A saved game that is no whole table of its mode is dropped at the next start with one log line, and a clean new
// game is dealt that the statistics count nothing for; a column top left face down is turned as after a move.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "play/GameLogic.h"
#include "play/TableCheck.h"
#include "services/PrefsKey.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "tests/screens/ProgramTable.h"

namespace TorvelGame::testing {
namespace {

using nlohmann::json;

// Three moves and a row from the stock, saved when the app lost focus.
class SavedGameRestoreTest : public ProgramTable {
protected:
    // The base constructor has already started the program and settled the deal, so play can begin
    // here. Each test gets a fixture of its own and with it a fresh save.
    SavedGameRestoreTest() {
        int moves = 0;
        for (const MoveRecord& step : Deal().GetMoveRecords()) {
            // Stock deals of the solution are passed over, so the row dealt below is the last step
            // of the save and the one that the first undo takes back.
            if (step.type != MoveRecord::MoveCard) continue;
            Play(step);
            Settle();
            if (++moves == 3) break;
        }
        TapStock();
        Settle();
        runtime().input().InjectFocus(false);
        saved = Position();
    }

    static json Stored(const char* key) { return json::parse(Prefs().GetString(key)); }
    static void Store(const char* key, const json& value) { Prefs().SetString(key, value.dump()); }
    // Asks for the current runtime at each call, so the same helpers work in the fixture and in
    // the `meanwhile` of a restart, when a new runtime has taken over.
    static platform::PreferenceStore& Prefs() { return platform::Runtime::Current().prefs(); }

    GameSaveData saved;
};

TEST_F(SavedGameRestoreTest, ASaveThatIsNoWholeTableIsDroppedForACleanNewGame) {
    const int foundation = ShareData::registry().currentGame->GetFoundationStackIDs().front();
    // `damage` edits the stored preferences between two starts, and `what` names the case in each
    // failure message.
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::vector<Case> cases{
        {"22 pile lists instead of 23",
         [] {
             json stacks = Stored(PrefsKey::GameData_Stacks);
             stacks.erase(stacks.size() - 1);
             Store(PrefsKey::GameData_Stacks, stacks);
         }},
        {"a card left out",
         [] {
             json stacks = Stored(PrefsKey::GameData_Stacks);
             // Only the pile list loses the card; the face list keeps its entry, so the two no
             // longer agree.
             stacks[0].erase(0);
             Store(PrefsKey::GameData_Stacks, stacks);
         }},
        {"a face list of 103 entries",
         [] {
             json faces = Stored(PrefsKey::GameData_CardState);
             faces.erase(faces.size() - 1);
             Store(PrefsKey::GameData_CardState, faces);
         }},
        {"an undo entry that sends a card into a foundation, which then holds a broken run",
         [this, foundation] {
             // The entry itself is well formed, with one card, one origin and one order. Piles and
             // faces stay good too, so the fault shows only in the table that undoing would give.
             // The four pairs that each begin with a string become a JSON object.
             json records = Stored(PrefsKey::GameData_Records);
             records.push_back({{"cards", {saved.stacks[0].back()}},
                                {"origins", {foundation}},
                                {"orders", {0}},
                                {"flips", json::array()}});
             Store(PrefsKey::GameData_Records, records);
         }},
        {"an undo entry that turns face-down cards",
         [this] {
             json records = Stored(PrefsKey::GameData_Records);
             // No card moves in this entry, it only flips the first card of pile 0. The empty
             // lists are spelled json::array() because empty braces would not make an array.
             records.push_back({{"cards", json::array()},
                                {"origins", json::array()},
                                {"orders", json::array()},
                                {"flips", {saved.stacks[0].front()}}});
             Store(PrefsKey::GameData_Records, records);
         }},
    };
    // The good texts are read once, before any case runs, since each case ends with a new game in
    // place of the saved one.
    const auto goodKeys = [] {
        std::vector<std::pair<const char*, std::string>> keys;
        for (const char* key : {PrefsKey::GameData_Stacks, PrefsKey::GameData_CardState, PrefsKey::GameData_Records})
            keys.emplace_back(key, Prefs().GetString(key));
        return keys;
    }();
    for (const Case& c : cases) {
        std::string statistics;
        // Opened before the restart, so it catches the line logged while the scene is built; a
        // capture for each case keeps the counts apart.
        testsupport::LogCapture log;
        StartProgram([&] {
            // All three keys are put back before the damage, so a case carries nothing over from
            // the one before.
            for (const auto& [key, text] : goodKeys) Prefs().SetString(key, text);
            c.damage();
            // Taken before the scene is built, so the comparison below covers both the dropping of
            // the save and the new deal.
            statistics = Prefs().GetString(PrefsKey::Player_Statistics);
        });
        EXPECT_EQ(log.Count("saved game dropped"), 1) << c.what;
        const GameSaveData table = Position();
        EXPECT_EQ(TableCheck::Fault(table), std::nullopt) << c.what;
        EXPECT_EQ(ShareData::registry().gameLogic->GetGameState(), GameState::Started) << c.what;
        EXPECT_EQ(table.step, 0) << c.what;
        EXPECT_TRUE(table.records.empty()) << c.what;
        EXPECT_EQ(Prefs().GetString(PrefsKey::Player_Statistics), statistics) << c.what << ": nothing counted";
        // The keyboard's undo: an entry left over from the dropped save would change the piles
        // here.
        runtime().input().InjectKey("Z", {.ctrl = true});
        Settle();
        EXPECT_EQ(Position().stacks, table.stacks) << c.what << ": nothing to undo";
    }
}

TEST_F(SavedGameRestoreTest, AColumnTopSavedFaceDownIsTurnedAndScoredAndUndoTakesTheTurnBack) {
    const int top = saved.stacks[0].back();
    StartProgram([top] {
        json faces = Stored(PrefsKey::GameData_CardState);
        // The face list is indexed by card number, and 0 stands for face down.
        faces[top] = 0;
        Store(PrefsKey::GameData_CardState, faces);
    });
    const GameSaveData table = Position();
    EXPECT_EQ(TableCheck::Fault(table), std::nullopt);
    EXPECT_EQ(table.stacks, saved.stacks);
    EXPECT_EQ(table.cardState, saved.cardState) << "every card shows its saved face";
    // The turn made at the start earns its ten points like one in play: a save with 480 points
    // comes back with 490.
    EXPECT_EQ(table.score, saved.score + 10);
    // The row was the last step played, so a single undo must take back the row and the turn
    // together.
    Undo();
    EXPECT_EQ(Position().cardState[top], 0) << "the row went back with its turned card";
}

}  // namespace
}  // namespace TorvelGame::testing
