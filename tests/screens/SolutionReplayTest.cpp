// The developers' replay of a deal's recorded solution, asked for from the developer panel in the whole scene,
// and what it does with level files that are missing, damaged or no longer fit the deal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "app/UIToast.h"
#include "platform/Scene.h"
#include "play/AutoPlay.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/TableCheck.h"
#include "platform/PreferenceStore.h"
#include "platform/Strings.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "screens/ToggleGroupExtension.h"
#include "screens/UIDeveloper.h"
#include "services/PrefsKey.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/SettingManager.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "tests/screens/ProgramTable.h"
#include "tests/support/LevelFiles.h"

namespace TorvelGame::testing {
namespace {

const ShareData::Registry& Table() { return ShareData::registry(); }

class DeveloperReplayTest : public ProgramTable {
protected:
    // Whole solutions are played: at 15 frames a second they take a quarter of the frames.
    DeveloperReplayTest() : ProgramTable(platform::EnginePlatform::Development, 15) {}

    // Options, then Developer, then Solve, as a developer taps them.
    void SolveFromThePanel() {
        Click("OptionButton");
        Click("DeveloperButton");
        ASSERT_TRUE(UIManager::Instance()->IsOpen("UIDeveloper"));
        Click("AutoPlayButton");
    }

    // Frames until the replay has ended (at most the game time a long solution takes).
    void UntilTheReplayEnds() {
        Frames(2);
        for (int frame = 0; frame < 15 * 60 * 20 && GameManager::Instance()->GetAutoPlay().IsRunning(); ++frame)
            runtime().Step();
        ASSERT_FALSE(GameManager::Instance()->GetAutoPlay().IsRunning()) << "the replay never ended";
        Settle();
    }

    // The level file of the difficulty on the table, in a folder of its own, holding `text`.
    void LevelFileHolds(const std::string& text) {
        const std::string folder = dataDir() + "/levels";
        std::filesystem::create_directories(folder);
        AutoPlay& replay = GameManager::Instance()->GetAutoPlay();
        for (std::string* path : {&replay.pathLv1, &replay.pathLv2, &replay.pathLv4, &replay.pathLv10, &replay.pathLv11})
            *path = folder + "/" + std::filesystem::path(*path).filename().string();
        replay.difficulty_1 = replay.difficulty_2 = replay.difficulty_4 = replay.difficulty_10 = replay.difficulty_11 =
            std::nullopt;
        const std::string* file = Table().gameLogic->GetDifficulty() == 4 ? &replay.pathLv4 : &replay.pathLv1;
        if (!text.empty()) std::ofstream(*file) << text;
    }

    static std::string Toast() {
        UIToast* toast = UIManager::Instance()->GetUIView<UIToast>();
        return toast && toast->IsActive() ? toast->MessageText() : "";
    }
};

TEST_F(DeveloperReplayTest, TheSolveButtonPlaysTheRecordedSolutionOfAOneAndAFourSuitDealToTheWin) {
    // One suit from the source tree's level file; four suits from a file holding just the deal on the table.
    for (const GameSelected mode : {GameSelected::Medium, GameSelected::Master}) {
        if (mode == GameSelected::Master) {
            SettingManager::Instance().SetGameSelected(mode);
            EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
            Settle();
            LevelFileHolds("[" + testsupport::LevelFileEntry(SPIDER_LEVEL_DIR, 4, Table().gameLogic->GetLevelCode()) +
                           "]");
        }
        const int difficulty = GameSaveHelper::GetGameDifficulty();
        const int wins = PlayerManager::Instance().GetSuitStatisticsWin(difficulty);
        SolveFromThePanel();
        EXPECT_TRUE(Table().currentGame->isReplaying);
        UntilTheReplayEnds();
        EXPECT_TRUE(Table().gameLogic->IsWin()) << "difficulty " << difficulty;
        EXPECT_FALSE(Table().currentGame->isReplaying);
        EXPECT_EQ(PlayerManager::Instance().GetSuitStatisticsWin(difficulty), wins + 1);
        EXPECT_TRUE(UIManager::Instance()->IsOpen("UIGameComplete"));
        UIManager::Instance()->Close(std::string("UIGameComplete"));
        Frames(60);
    }
}

TEST_F(DeveloperReplayTest, ALevelFileThatIsMissingDamagedOrEditedStopsTheReplayWithAToastAndASoundTable) {
    const LevelOriginal deal = Deal();
    nlohmann::json edited = nlohmann::json::parse(testsupport::LevelFileEntry(SPIDER_LEVEL_DIR, 1, deal.id));
    // The fourth step moves a column onto itself, which no table allows.
    edited["moves"][3] = "T:0-0-0";
    struct Case {
        const char* what;
        std::string fileText;
        const char* toastKey;
        int stepsPlayed;
    };
    const Case cases[] = {
        {"missing", "", LocalizationKey::SOLUTION_NONE, 0},
        {"damaged", "[{\"id\": 3, \"cards\": [1, 2", LocalizationKey::SOLUTION_NONE, 0},
        {"edited", "[" + edited.dump() + "]", LocalizationKey::SOLUTION_STOPPED, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelFileHolds(c.fileText);
        const int moves = Table().gameScore->GetStep();
        SolveFromThePanel();
        UntilTheReplayEnds();
        EXPECT_EQ(Toast(), I18NManager::Instance().Localize(c.toastKey));
        EXPECT_EQ(Table().gameScore->GetStep() - moves, c.stepsPlayed);
        EXPECT_FALSE(Table().currentGame->isReplaying);
        EXPECT_FALSE(Table().gameLogic->IsWin());
        EXPECT_EQ(TableCheck::Fault(Position()), std::nullopt);
        EXPECT_FALSE(UIManager::Instance()->IsOpen("UIGameComplete")) << "the solve button is no call to win";
        // The player has the table back.
        const MoveRecord next = *MoveRecord::Parse(deal.moves[c.stepsPlayed]);
        Play(next);
        Settle();
        EXPECT_EQ(Table().gameScore->GetStep() - moves, c.stepsPlayed + 1);
        EventManager::Instance().PostMessage(MsgType::UI_Menu_Replay);
        Settle();
        Frames(120);
    }
}

TEST_F(DeveloperReplayTest, ThePanelShowsTheDealAndTheStoredSwitchesStoresAChoiceAndResetsThePlayerData) {
    runtime().prefs().SetInt(PrefsKey::Player_PlayTime, 7);
    runtime().prefs().SetInt(PlayerManager::GetOneDayAdTimesKey(), 2);
    SettingManager::Instance().SetDeveloperMoveCard(0);
    Click("OptionButton");
    Click("DeveloperButton");
    UIDeveloper* panel = UIManager::Instance()->GetUIView<UIDeveloper>();
    EXPECT_EQ(panel->playInfoText->text(),
              platform::Format("牌局信息: 花色 1, 关卡编号 {0}", Table().gameLogic->GetLevelCode()));
    EXPECT_EQ(panel->winToggle->GetFirstActiveToggleIndex(), 1);
    EXPECT_EQ(panel->moveCardToggle->GetFirstActiveToggleIndex(), 0);
    TapOn(*platform::CurrentScene().FindActive("WinRow/Choice0"));
    EXPECT_EQ(SettingManager::Instance().GetDeveloperWin(), 0);
    panel->winToggle->SetToggleOn(5);
    EXPECT_EQ(panel->winToggle->GetFirstActiveToggleIndex(), 0) << "an index beyond the group changes nothing";

    Click("ResetDataButton");
    for (const std::string& key : {std::string(PrefsKey::Player_PlayTime), PlayerManager::GetOneDayAdTimesKey()})
        EXPECT_FALSE(runtime().prefs().HasKey(key)) << key;

    // Closing the panel is the developers' way to the game-complete screen.
    Click("UIDeveloper/Panel/TopBar/CloseButton");
    Frames(60);
    EXPECT_TRUE(UIManager::Instance()->IsOpen("UIGameComplete"));
    EXPECT_THROW(ToggleGroupExtension(nullptr), std::invalid_argument);
}

// The shipped game: no way to the panel, and a solve request changes nothing.
using DesktopPlayerTest = ProgramTable;

TEST_F(DesktopPlayerTest, HasNoDeveloperRowAndIgnoresASolveRequest) {
    Click("OptionButton");
    EXPECT_NE(platform::CurrentScene().FindActive("HintRow"), nullptr);
    EXPECT_EQ(platform::CurrentScene().FindActive("DeveloperRow"), nullptr);
    UIManager::Instance()->Close();
    Frames(60);
    EventManager::Instance().PostMessage(MsgType::Game_AutoPlay);
    Frames(600);
    EXPECT_FALSE(Table().currentGame->isReplaying);
    EXPECT_EQ(Table().gameScore->GetStep(), 0);
}

}  // namespace
}  // namespace TorvelGame::testing
