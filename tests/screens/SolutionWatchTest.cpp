// Watching the recorded solution of the deal on the table and having a game finished, in the whole scene, by
// taps as a player makes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameManager.h"
#include "app/SolutionWatch.h"
#include "app/UIManager.h"
#include "app/UIToast.h"
#include "platform/Folders.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SqliteDatabase.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/FinishForMe.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/TableCheck.h"
#include "player/LevelDatabase.h"
#include "player/LevelManager.h"
#include "player/LocalTime.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Tools.h"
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

    // Steps frames while the solver looks for a finish on its own thread. Its answer comes in real time, not in a
    // number of frames, so the guard is on the wall clock; the pause beside each frame leaves the solver a core.
    void UntilTheSolverAnswers() {
        const FinishForMe& finish = GameManager::Instance()->GetFinishForMe();
        ASSERT_TRUE(testsupport::StepUntil(runtime(), [&] { return finish.GetState() != FinishForMe::State::Solving; }))
            << "the solver never answered";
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
    EXPECT_EQ(Table().gameScore->GetTime(), 0) << "the player's clock stood still";

    // Nor is it the game under way at the next start, and the new game there counts no loss for it.
    Table().gameLogic->Save();
    runtime().prefs().Flush();
    StartProgram();
    EXPECT_NE(Table().gameLogic->GetGameState(), GameState::Playing);
    EXPECT_EQ(PlayerRecord(), before);
}

TEST_F(SolutionWatchTest, ADailyGivenUpForItsSolutionIsWatchedToTheWinWithoutItsCrown) {
    EventManager::Instance().PostMessageData(MsgType::UI_Menu_DailyGame, LocalTime::Today());
    Settle();
    ASSERT_EQ(Table().gameLogic->GetGameType(), GameType::Daily);
    Play(*MoveRecord::Parse(Deal().moves[0]));
    Settle();
    const std::map<std::string, std::string> before = PlayerRecord();

    WatchFromTheBox();
    Click("UIMessageBoxYN/MessageBox/OkButton");
    ASSERT_TRUE(Watch().IsWatching());
    Click("FasterButton");
    Click("FasterButton");
    UntilTheWatchEnds();
    EXPECT_TRUE(Table().gameLogic->IsWin());
    EXPECT_EQ(PlayerRecord(), before) << "no crown, streak or record";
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
    UntilTheSolverAnswers();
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
    UntilTheSolverAnswers();
    Frames(15 * 3);
    EXPECT_EQ(GameManager::Instance()->GetFinishForMe().GetState(), FinishForMe::State::CannotFinish);
    EXPECT_EQ(Position().stacks, before.stacks);
    EXPECT_EQ(Position().cardState, before.cardState);
    EXPECT_FALSE(Table().currentGame->IsUpdateGamePlay());
}

// The Finish button and the watch strip as the program draws them, in both orientations and every language: each
// control inside the screen and clear of the others, of the score bar and of the menu bar's buttons, its text whole
// within it at a size that reads, and the strip hiding the menu bar under it.
struct Shape {
    const char* name;
    int width, height;
};

class WatchLayoutTest : public SolutionWatchTest, public ::testing::WithParamInterface<Shape> {
protected:
    static constexpr int kLegible = 16;  // pixels of the smallest text the strip and the button may shrink to

    static platform::Rect ScreenRect(std::string_view name) {
        const platform::GameObject* object = platform::CurrentScene().FindActive(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Tools::RectTransformToScreenSpace(*object) : platform::Rect{};
    }
    static bool Holds(const platform::Rect& outer, const platform::Rect& inner) {
        return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() && outer.yMax() >= inner.yMax();
    }
    void ExpectTextWhole(std::string_view name) {
        const platform::GameObject* object = platform::CurrentScene().FindActive(name);
        ASSERT_NE(object, nullptr) << name;
        const platform::Text& text = *object->GetComponent<platform::Text>();
        const platform::Renderer::TextLayout drawn = runtime().renderer()->LayOutText(text, 1);
        EXPECT_LE(drawn.size.x, object->RectSize().x) << text.text();
        EXPECT_LE(drawn.size.y, object->RectSize().y) << text.text();
        EXPECT_GE(drawn.pixelSize, kLegible) << text.text();
    }
    // Inside the screen, and clear of each other and of the score bar.
    void ExpectApart(const std::vector<std::string>& names) {
        const platform::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        const platform::Rect scoreBar = ScreenRect("UIRoot/UITop");
        for (size_t i = 0; i < names.size(); ++i) {
            const platform::Rect rect = ScreenRect(names[i]);
            EXPECT_TRUE(Holds(screen, rect)) << names[i];
            EXPECT_FALSE(rect.Overlaps(scoreBar)) << names[i];
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(rect.Overlaps(ScreenRect(names[j]))) << names[i] << " and " << names[j];
        }
    }
    // The menu bar of the orientation in force.
    static std::string MenuBar() { return GameManager::Instance()->IsLandscape() ? "UIMenu/ItemL" : "UIMenu/ItemP"; }
    // A tap on the control, and one frame.
    void Press(std::string_view name) {
        const platform::Vec2 at = ScreenRect(name).Center();
        runtime().input().InjectPointerDown(at);
        runtime().input().InjectPointerUp(at);
        Frames(1);
    }
};

TEST_P(WatchLayoutTest, TheFinishButtonAndTheWatchStripFitEveryLanguageAndHideTheMenuBar) {
    PlayUntilAllFaceUp();
    Table().gameLogic->Save();
    runtime().prefs().Flush();
    DrawFromNextStart(GetParam().width, GetParam().height);
    const bool landscape = GetParam().width > GetParam().height;
    StartProgram([landscape] {
        SettingManager::Instance().SetScreenOrientation(landscape ? MyOrientation::Landscape : MyOrientation::Portrait);
    });
    ASSERT_EQ(GameManager::Instance()->IsLandscape(), landscape);
    ASSERT_EQ(runtime().renderer()->OutputSize(), (platform::Vec2{float(GetParam().width), float(GetParam().height)}));
    Frames(2);
    const std::vector<std::string>& languages = I18NManager::Instance().GetSuportLanguages();
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        I18NManager::Instance().SetLanguage(language);
        Frames(1);
        ExpectApart({MenuBar(), "UIFinishButton/FinishButton"});
        ExpectTextWhole("FinishButton/Text");
    }

    Click("StartButton");
    Click("WatchSolutionButton");
    Click("UIMessageBoxYN/MessageBox/OkButton");
    ASSERT_TRUE(Watch().IsWatching());
    const platform::Rect strip = ScreenRect("UIWatchControls/Bar");
    EXPECT_TRUE(Holds(strip, ScreenRect(MenuBar())));
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        I18NManager::Instance().SetLanguage(language);
        // Both labels of the pause button; the speed's label is made again with them.
        for (int press = 0; press < 2; ++press) {
            Press("PauseButton");
            ExpectApart({"Bar/Title", "PauseButton", "FasterButton", "StopButton"});
            for (const char* label : {"Bar/Title", "PauseButton/Text", "FasterButton/Text", "StopButton/Text"})
                ExpectTextWhole(label);
        }
    }

    // Nothing of the menu bar shows through: the strip's pixels are the same without it.
    platform::Renderer& renderer = *runtime().renderer();
    auto stripPixels = [&] {
        const std::unique_ptr<platform::Texture> frame = renderer.CaptureFrame();
        std::vector<platform::Color> pixels;
        for (int y = static_cast<int>(strip.y); y < static_cast<int>(strip.yMax()); y += 2)
            for (int x = static_cast<int>(strip.x); x < static_cast<int>(strip.xMax()); x += 2)
                pixels.push_back(frame->PixelAt(x, y));
        return pixels;
    };
    const std::vector<platform::Color> withMenuBar = stripPixels();
    platform::CurrentScene().FindActive("UIRoot/UIMenu")->SetActive(false);
    EXPECT_TRUE(stripPixels() == withMenuBar);
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, WatchLayoutTest,
                         ::testing::Values(Shape{"Portrait", 720, 1280}, Shape{"Landscape", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace TorvelGame::testing
