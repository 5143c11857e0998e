// Watching the recorded solution of the deal on the table and having a game finished, in the whole scene, by
// taps as a player makes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/GameManager.h"
#include "app/SolutionWatch.h"
#include "app/UIManager.h"
#include "app/UIToast.h"
#include "platform/Folders.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SqliteDatabase.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "play/FinishForMe.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/TableCheck.h"
#include "player/LevelDatabase.h"
#include "player/LevelManager.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "tests/screens/ProgramTable.h"

namespace TorvelGame::testing {
namespace {

namespace fs = std::filesystem;

const ShareData::Registry& Table() { return ShareData::registry(); }

class SolutionWatchTest : public ProgramTable {
protected:
    // Whole solutions are played: at 15 frames a second they take a quarter of the frames.
    SolutionWatchTest() : ProgramTable(platform::EnginePlatform::Desktop, 15) {}

    SolutionWatch& Watch() { return GameManager::Instance()->GetSolutionWatch(); }

    // The start-game box's button, as the player taps it.
    void WatchFromTheBox() {
        Click("StartButton");
        Click("ItemP/WatchSolutionButton");
    }

    void UntilTheWatchEnds() {
        Frames(2);
        for (int frame = 0; frame < 15 * 60 * 20 && Watch().IsWatching(); ++frame) runtime().Step();
        ASSERT_FALSE(Watch().IsWatching()) << "the watch never ended";
        Settle();
        Frames(2);
    }

    static std::string Toast() {
        UIToast* toast = UIManager::Instance()->GetUIView<UIToast>();
        return toast && toast->IsActive() ? toast->MessageText() : "";
    }

    // Every stored value but the saved game's.
    std::map<std::string, std::string> PlayerRecord() {
        platform::PreferenceStore& prefs = runtime().prefs();
        std::map<std::string, std::string> values;
        for (const std::string& key : prefs.Keys()) {
            if (key.starts_with("GameData_")) continue;
            const std::string* text = prefs.FindString(key);
            values[key] = text ? *text : std::to_string(*prefs.FindInt(key));
        }
        return values;
    }

    // Plays the deal's recorded solution as the player until every card is face up and the stock is empty.
    void PlayUntilAllFaceUp() {
        for (const std::string& text : Deal().moves) {
            if (FinishForMe::PositionAllows()) return;
            Play(*MoveRecord::Parse(text));
            Settle();
        }
        FAIL() << "the table never lay all face up";
    }
};

TEST_F(SolutionWatchTest, AWatchedSolutionPlaysTheDealToTheWinAndCountsForNothing) {
    Play(*MoveRecord::Parse(Deal().moves[0]));
    Settle();
    const std::map<std::string, std::string> before = PlayerRecord();

    WatchFromTheBox();
    // A game under way is given up only when the player says so.
    ASSERT_TRUE(UIManager::Instance()->IsOpen("UIMessageBoxYN"));
    Click("UIMessageBoxYN/MessageBox/OkButton");
    ASSERT_TRUE(Watch().IsWatching());
    EXPECT_NE(platform::CurrentScene().FindActive("UIWatchControls/Bar"), nullptr);
    Frames(1);
    EXPECT_EQ(Table().gameScore->GetStep(), 0) << "the deal starts again";
    for (int frame = 0; frame < 15 * 10 && Table().gameScore->GetStep() < 2; ++frame) runtime().Step();

    Click("PauseButton");
    const int paused = Table().gameScore->GetStep();
    Frames(15 * 5);
    EXPECT_EQ(Table().gameScore->GetStep(), paused);
    EXPECT_TRUE(Table().currentGame->IsUpdateGamePlay()) << "the player stays off the table meanwhile";
    Click("PauseButton");
    Click("FasterButton");
    Click("FasterButton");
    EXPECT_EQ(Watch().Speed(), 4);
    UntilTheWatchEnds();

    EXPECT_TRUE(Table().gameLogic->IsWin());
    EXPECT_EQ(Table().gameScore->GetStep(), static_cast<int>(Deal().moves.size()));
    EXPECT_EQ(Toast(), I18NManager::Instance().Localize(LocalizationKey::SOLUTION_PLAYED));
    EXPECT_FALSE(UIManager::Instance()->IsOpen("UIGameComplete"));
    EXPECT_EQ(platform::CurrentScene().FindActive("UIWatchControls/Bar"), nullptr);
    EXPECT_EQ(PlayerRecord(), before) << "no win, streak, record, crown or theme";

    // Nor is it the game under way at the next start, and the new game there counts no loss for it.
    Table().gameLogic->Save();
    runtime().prefs().Flush();
    StartProgram();
    EXPECT_NE(Table().gameLogic->GetGameState(), GameState::Playing);
    EXPECT_EQ(PlayerRecord(), before);
}

TEST_F(SolutionWatchTest, AStepThatNoLongerFitsStopsTheWatchWithAToastAndTheStopButtonEndsIt) {
    // The program reads a copy of the deal database whose solution of the deal on the table is edited.
    const std::string copy = dataDir() + "/level.bytes";
    fs::copy_file(runtime().folders().streamingAssetsDir() + "/" + LevelDatabase::FILE_NAME, copy);
    const int difficulty = Table().gameLogic->GetDifficulty();
    const int code = Table().gameLogic->GetLevelCode();
    std::vector<std::string> moves = *LevelManager::Instance().GetSolution(difficulty, code);
    moves[2] = "T:0-0-0";
    {
        platform::SqliteDatabase database(copy, platform::SqliteDatabase::Mode::Create);
        platform::SqliteStatement update = database.Prepare(
            platform::Format("UPDATE {0} SET Moves = ? WHERE Code = ?", LevelManager::SolutionTableName(difficulty)));
        update.Bind(1, platform::Join(moves, ",")).Bind(2, code).Step();
    }
    Table().gameLogic->Save();
    runtime().prefs().Flush();
    StartProgram([&] {
        platform::GameObject* database = platform::GameObject::Create("LevelDBManager");
        database->SetTag(LevelDatabase::TAG);
        database->AddComponent<LevelDatabase>(copy);
    });
    ASSERT_EQ(Table().gameLogic->GetLevelCode(), code) << "the game is restored";

    WatchFromTheBox();
    UntilTheWatchEnds();
    EXPECT_EQ(Toast(), I18NManager::Instance().Localize(LocalizationKey::SOLUTION_STOPPED));
    EXPECT_EQ(Table().gameScore->GetStep(), 2);
    EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt);
    EXPECT_FALSE(Table().currentGame->IsUpdateGamePlay());

    // Watched again from its start, and stopped while the deal is still being dealt: a second request meanwhile
    // starts nothing, and the stop comes before the first step.
    Frames(15 * 4);
    WatchFromTheBox();
    ASSERT_TRUE(Watch().IsWatching());
    EventManager::Instance().PostMessage(MsgType::UI_Menu_WatchSolution);
    Click("StopButton");
    UntilTheWatchEnds();
    EXPECT_EQ(Table().gameScore->GetStep(), 0);
    EXPECT_EQ(Toast(), "");
    EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt);
    EXPECT_FALSE(Table().currentGame->IsUpdateGamePlay());
}

TEST_F(SolutionWatchTest, ADealWithoutARecordedSolutionOffersNoWatch) {
    // A shuffle: the catalogue's deal of the code is not the deck on the table.
    StartProgram([] {
        platform::GameObject* database = platform::GameObject::Create("LevelDBManager");
        database->SetTag(LevelDatabase::TAG);
        database->AddComponent<LevelDatabase>("/nonexistent/level.bytes");
    });
    EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
    Settle();
    Click("StartButton");
    const platform::GameObject* button = platform::CurrentScene().FindActive("ItemP/WatchSolutionButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetComponent<platform::Button>()->interactable());
    EventManager::Instance().PostMessage(MsgType::UI_Menu_WatchSolution);
    Frames(30);
    EXPECT_FALSE(Watch().IsWatching());
}

TEST_F(SolutionWatchTest, FinishPlaysTheRestOfAnAllFaceUpGameAsThePlayersOwnMovesAndWins) {
    PlayUntilAllFaceUp();
    const int moves = Table().gameScore->GetStep();
    Frames(2);
    ASSERT_NE(platform::CurrentScene().FindActive("FinishButton"), nullptr);
    Click("FinishButton");
    for (int frame = 0; frame < 15 * 60 * 5 && !Table().gameLogic->IsWin(); ++frame) runtime().Step();
    ASSERT_TRUE(Table().gameLogic->IsWin());
    Settle();
    EXPECT_GT(Table().gameScore->GetStep(), moves);
    EXPECT_TRUE(UIManager::Instance()->IsOpen("UIGameComplete")) << "a finished game is the player's win";
}

TEST_F(SolutionWatchTest, AFinishTheSolverCannotFindSaysSoAndChangesNothing) {
    PlayUntilAllFaceUp();
    GameManager::Instance()->GetFinishForMe().limits = {0.001, 1, 0};
    const GameSaveData before = Position();
    Click("FinishButton");
    Frames(15 * 3);
    EXPECT_EQ(GameManager::Instance()->GetFinishForMe().GetState(), FinishForMe::State::CannotFinish);
    EXPECT_EQ(Position().stacks, before.stacks);
    EXPECT_EQ(Position().cardState, before.cardState);
    EXPECT_FALSE(Table().currentGame->IsUpdateGamePlay());
}

}  // namespace
}  // namespace TorvelGame::testing
