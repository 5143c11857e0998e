/*
 * Opens the game-complete screen over a working table and checks the scores it shows, the daily
 * award it works out, its entrance, its buttons and its place in both orientations. Some tests
 * take the whole road, where a posted message deals a game and GameManager::GameWin() brings up
 * the screen; others hand UIManager a UDGameScore directly, or call UpdateDaily() without opening
 * anything. The daily award is judged from the player's daily record, so what a test writes there
 * beforehand decides the outcome. Time passes only through Frames(), which makes the frame counts
 * part of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/RatePrompt.h"
#include "app/UDDaily.h"
#include "app/UDGameScore.h"
#include "app/UIManager.h"
#include "app/UITop.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "player/DataTheme.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "screens/UIGameComplete.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "services/SoundManager.h"
#include "table/ShareData.h"
#include "table/Tools.h"
#include "tests/support/CanvasTest.h"

namespace TorvelGame {
namespace {

using namespace std::chrono;

// Adds nothing to the base dialog. It can be shown, and it keeps the data it was shown with, which
// the tests read back through GetData().
class PlainDialog : public dog::UIDialog {};

// Answers with the two flags a test sets and counts how often it is opened. Opening also sets
// `ready`, so a second request would find the prompt already opening.
class FakeRate : public RatePrompt {
public:
    bool due = true;
    bool ready = false;
    int opened = 0;
    bool IsShowRate() override { return due; }
    bool IsReady() const override { return ready; }
    void SetReady() override {
        ready = true;
        ++opened;
    }
};

// The game scene with the game-complete screen and stand-ins for the two screens it opens.
class GameCompleteScreenTest : public testsupport::CanvasTest {
protected:
    // The frames of the dialog's open clip, after which the screen fills itself in, and of its entrance.
    static constexpr int kOpenFrames = 20;
    static constexpr int kEntranceFrames = 120;

    // The dialogs are registered with UIManager before GameManager is created, and a few frames
    // run before the first test step. The log filter is saved here and put back by the destructor,
    // so a change made during a test does not reach the next one.
    GameCompleteScreenTest() : filter(platform::GetLogFilter()) {
        GameObject* root = &canvas->gameObject();
        table = GameController::CreateTable(root, {720, 1280});
        screen = UIGameComplete::Create(root, {720, 1280});
        top = UITop::Create(root);
        tip = Dialog("UITipNewTheme");
        daily = Dialog("UIDaily");
        platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->SetDialogs({screen, top, tip, daily});
        manager = platform::GameObject::Create("GameManager")
                      ->AddComponent<GameManager>(GameManager::SceneParts{table, {canvas}, nullptr, nullptr});
        Frames(3);
        // Listens beside the game's own handling, so a new-game message both deals and is counted.
        // Messages a test posts itself are counted as well.
        EventManager::Instance().AddListener(MsgType::UI_Menu_NewGame,
                                             {this, [this](const platform::Message&) { ++newGames; }});
    }
    ~GameCompleteScreenTest() override { platform::SetLogFilter(filter); }

    using GameObject = platform::GameObject;
    PlainDialog* Dialog(const char* name) {
        return GameObject::CreateRect(name, &canvas->gameObject(), {100, 100})->AddComponent<PlainDialog>();
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) runtime().Step();
    }
    // The frames are counted from Show(), so the default covers the opening clip and the entrance
    // together. A smaller count stops partway, with parts of the screen still waiting.
    void Open(const UDGameScore& record, int frames = kEntranceFrames) {
        UIManager::Instance()->Show("UIGameComplete", record);
        Frames(frames);
    }
    // Describes a win that counts for its day: dailyDeal says that the deal really was that date's
    // challenge.
    static UDGameScore Daily(year_month_day date, int score = 1500) {
        UDGameScore record;
        record.score = score;
        record.type = GameType::Daily;
        record.date = date;
        record.dailyDeal = true;
        return record;
    }
    // Taps the button's place on the canvas, whether or not it answers yet. The 30 frames that
    // follow move the entrance on too, which matters to a test that clicks during it.
    void Click(platform::Button* button) {
        Tap(Tools::RectTransformToScreenSpace(button->gameObject()).Center());
        Frames(30);
    }
    static DataDaily& Record() { return PlayerManager::Instance().GetDaily(); }
    // The names come in the fixed order new game, daily, next level, so a test can compare the
    // whole list and notice a button too many.
    static std::vector<std::string> VisibleButtons(const UIGameComplete& screen) {
        std::vector<std::string> names;
        for (platform::Button* button : {screen.newGameButton, screen.dailyCompleteButton, screen.nextLevelButton})
            if (button->gameObject().activeInHierarchy()) names.push_back(button->gameObject().name());
        return names;
    }
    platform::Animator* startAnim() const { return screen->startAnim; }
    // The animator's object must carry a CanvasGroup, whose alpha is 0 while the part waits and 1
    // when it has arrived.
    static float Alpha(platform::Animator* animator) {
        return animator->gameObject().GetComponent<platform::CanvasGroup>()->alpha();
    }

    platform::LogLevel filter;
    GameController* table;
    UIGameComplete* screen;
    UITop* top;
    PlainDialog* tip;
    PlainDialog* daily;
    GameManager* manager;
    int newGames = 0;
};

TEST_F(GameCompleteScreenTest, TheWinSequenceHandsTheScreenTheGamesResultAndTheBestScores) {
    EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
    Frames(120);
    // Stands for an earlier game of today. It is entered through GetGameScore() only, which raises
    // the day's best to 1400 and leaves the record at the 1234 of this game.
    PlayerManager::Instance().GetGameScore().UpdateScore(1400, 300, 150, GameSaveHelper::GetGameDifficulty());
    ShareData::registry().gameScore->Init(1234, 187, 312);
    manager->GameWin();
    Frames(kEntranceFrames);

    ASSERT_TRUE(screen->IsActive());
    EXPECT_EQ(screen->scoreText->text(), "1234");
    EXPECT_EQ(screen->moveText->text(), "187");
    EXPECT_EQ(screen->timeText->text(), ShareData::registry().gameScore->TimeString());
    EXPECT_EQ(screen->recordScoreText->text(), "1234") << "the best score includes this game";
    EXPECT_EQ(screen->todayText->text(), "1400") << "an earlier game of today scored more";
    EXPECT_THAT(VisibleButtons(*screen), ::testing::ElementsAre("NewGameButton"));
}

TEST_F(GameCompleteScreenTest, ADailyWinMarksThePlayedDayNotTodayAndOffersTheWayBackToTheCalendar) {
    EventManager::Instance().PostMessageData(MsgType::UI_Menu_DailyGame, year_month_day{2024y / July / 3});
    Frames(120);
    ShareData::registry().gameScore->Init(1450, 160, 400);
    manager->GameWin();
    Frames(kEntranceFrames);

    EXPECT_THAT(VisibleButtons(*screen), ::testing::ElementsAre("DailyCompleteButton"));
    EXPECT_EQ(Record().GetScore(2024, 7, 3), 1450);
    // The played day lies in the past, so a win stored under the current date instead of the
    // game's date would show up here.
    const year_month_day today = LocalTime::Today();
    EXPECT_FALSE(Record().Solved(static_cast<int>(today.year()), static_cast<int>(unsigned(today.month())),
                                 static_cast<int>(unsigned(today.day()))));
    EXPECT_EQ(screen->currentUDDaily.date, 2024y / July / 3);
    EXPECT_TRUE(screen->currentUDDaily.showCrownAnim);
}

// A saved daily game that comes back with another date holds a deal that is not that day's challenge.
TEST_F(GameCompleteScreenTest, AWinOfADailyGameWhoseDealIsNotTheDaysChallengeMarksNoDay) {
    EventManager::Instance().PostMessageData(MsgType::UI_Menu_DailyGame, year_month_day{2024y / July / 3});
    Frames(120);
    GameLogic& logic = *ShareData::registry().gameLogic;
    // The saved game is given another date while its cards stay as they are. The text has the
    // month first, so "07/04/2024" loads as 4 July, while the deal is still that of 3 July.
    logic.Save();
    PlayerPrefsHelper::SaveString(PrefsKey::GameData_Date, "07/04/2024");
    logic.LoadLatelyGame();
    ASSERT_EQ(logic.GetDateTime(), 2024y / July / 4);
    ShareData::registry().gameScore->Init(1450, 160, 400);
    manager->GameWin();
    Frames(kEntranceFrames);

    EXPECT_THAT(VisibleButtons(*screen), ::testing::ElementsAre("DailyCompleteButton"));
    // Neither the day whose cards were won nor the day the save claims may be marked. The screen
    // still offers the way back to the calendar, as the game is a daily one.
    EXPECT_FALSE(Record().Solved(2024, 7, 3));
    EXPECT_FALSE(Record().Solved(2024, 7, 4));
    EXPECT_EQ(Record().totalCrown(), 0);
    EXPECT_FALSE(screen->currentUDDaily.showCrownAnim);
}

TEST_F(GameCompleteScreenTest, TheEntranceRunsCrownBoxAndButtonsInTurnAndOnlyThenUnlocksTheEarnedTheme) {
    // The shipped catalogue's theme 3 is locked until 5 wins.
    for (int win = 0; win < 5; ++win) PlayerManager::Instance().GetStatistics().UpdateStatistics(2, true, 100, 900, 60);
    UDGameScore record;
    record.score = 900;
    // Stops just after the opening clip, when the crown has started and the box and the buttons
    // are still invisible.
    Open(record, kOpenFrames);
    ASSERT_EQ(SoundManager::Instance().sourceList().size(), 1u);
    EXPECT_TRUE(SoundManager::Instance().sourceList()[0]->isPlaying()) << "the victory sound";
    EXPECT_TRUE(startAnim()->IsPlaying());
    EXPECT_EQ(Alpha(screen->boxAnim), 0) << "the box waits for the crown";
    EXPECT_EQ(Alpha(screen->buttonsAnim), 0);

    Click(screen->newGameButton);
    EXPECT_EQ(newGames, 0) << "the buttons wait for the entrance";
    EXPECT_TRUE(screen->IsActive());

    // With the 20 frames of Open() and the 30 of the click, this makes 65 frames: the crown has
    // finished, the box is moving and the buttons still wait.
    Frames(15);
    EXPECT_FALSE(startAnim()->IsPlaying());
    EXPECT_TRUE(screen->boxAnim->IsPlaying());
    EXPECT_EQ(Alpha(screen->buttonsAnim), 0);
    EXPECT_FALSE(tip->IsActive());

    Frames(kEntranceFrames);
    EXPECT_EQ(Alpha(screen->boxAnim), 1);
    EXPECT_EQ(Alpha(screen->buttonsAnim), 1);
    // The box has come to rest at its own place, with no sideways offset left from its entrance.
    EXPECT_EQ(screen->boxAnim->gameObject().localPosition().x, 0);
    ASSERT_TRUE(tip->IsActive()) << "the new-theme tip announces the unlock";
    EXPECT_EQ(std::any_cast<DataTheme>(tip->GetData()).id, 3);
    EXPECT_EQ(PlayerManager::Instance().GetThemeList().GetTheme(3)->state, DataTheme::STATE_UNLOCKED);
    // The same click that did nothing during the entrance now asks for a deal and closes the
    // screen.
    Click(screen->newGameButton);
    EXPECT_EQ(newGames, 1);
    EXPECT_FALSE(screen->IsActive());

    // Shown again, the entrance starts over from its first pose.
    Open(record, kOpenFrames);
    EXPECT_EQ(Alpha(screen->buttonsAnim), 0);
}

// A daily win on the day after `solvedBefore` days of the month were solved.
struct DailyCase {
    year_month_day date;
    int solvedBefore;
    int medal;  // -1: the crown
};

TEST_F(GameCompleteScreenTest, ANewlySolvedDayEarnsTheMedalOfItsCountOrElseTheCrown) {
    // The count includes the day just won: the 10th solved day earns medal 0, the 20th medal 1,
    // and a full month medal 2. With 9 days before it, 10 March makes 10; with 10 before it, 11
    // March makes 11 and earns the crown. A full month means its real length: 28 days in February
    // 2023 but 29 in 2024, and 25 days in April are not enough.
    const DailyCase cases[] = {
        {2024y / March / 1, 0, -1},     {2024y / March / 10, 9, 0},   {2024y / March / 11, 10, -1},
        {2024y / March / 20, 19, 1},    {2024y / March / 31, 30, 2},  {2023y / February / 28, 27, 2},
        {2024y / February / 29, 28, 2}, {2024y / April / 25, 24, -1},
    };
    for (const DailyCase& c : cases) {
        const int year = static_cast<int>(c.date.year()), month = static_cast<int>(unsigned(c.date.month()));
        // The cases share one record, so the dates of a month must rise. Each win leaves its day
        // solved, and a case for a day solved earlier would count as a replay and earn nothing.
        for (int day = 1; day <= c.solvedBefore; ++day) Record().SetTodayScore(year, month, day, 100);
        // Read after the earlier days are filled in, so that the difference checked below is this
        // win alone.
        const int crowns = Record().totalCrown();

        screen->UpdateDaily(Daily(c.date, 1500));
        const UDDaily& award = screen->currentUDDaily;
        EXPECT_EQ(award.date, c.date);
        EXPECT_EQ(award.showMedalIndex, c.medal) << LocalTime::DayKey(c.date);
        EXPECT_EQ(award.showMedalAnim, c.medal >= 0) << LocalTime::DayKey(c.date);
        EXPECT_EQ(award.showCrownAnim, c.medal < 0) << LocalTime::DayKey(c.date);
        EXPECT_EQ(Record().GetScore(year, month, static_cast<int>(unsigned(c.date.day()))), 1500)
            << LocalTime::DayKey(c.date);
        EXPECT_EQ(Record().totalCrown(), crowns + 1) << LocalTime::DayKey(c.date);
    }
}

TEST_F(GameCompleteScreenTest, ReplayingASolvedDayEarnsNothingAndKeepsItsScore) {
    Record().SetTodayScore(2024, 5, 9, 1100);
    // The replay scores more than the stored 1100, which shows that the first score stays even
    // when a later one is better.
    Open(Daily(2024y / May / 9, 1600));
    EXPECT_THAT(VisibleButtons(*screen), ::testing::ElementsAre("DailyCompleteButton"));
    EXPECT_FALSE(screen->currentUDDaily.showCrownAnim);
    EXPECT_FALSE(screen->currentUDDaily.showMedalAnim);
    EXPECT_EQ(screen->currentUDDaily.showMedalIndex, -1);
    EXPECT_EQ(Record().GetScore(2024, 5, 9), 1100);
    EXPECT_EQ(Record().totalCrown(), 1);
}

TEST_F(GameCompleteScreenTest, TheNewGameButtonPutsTheTableBackToUnstartedAndAsksForTheNextDeal) {
    EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
    Frames(120);
    // The message posted above was counted too, so the count starts again before the click.
    newGames = 0;
    ShareData::registry().gameLogic->SetGameState(GameState::Complete);
    Open(UDGameScore{});
    std::vector<std::string> states;
    // Added after the state was set and the screen opened, so the list holds only the changes the
    // click causes. The first must be the reset; by the end of the click's frames the new deal has
    // already reached Started.
    EventManager::Instance().AddListener(
        MsgType::Game_StateChange,
        {&states, [&](const platform::Message& m) { states.push_back(GameStateName(*m.Data<GameState>())); }});
    Click(screen->newGameButton);
    EXPECT_EQ(newGames, 1);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), std::string("UnStart")) << "before the next deal";
    EXPECT_EQ(ShareData::registry().gameLogic->GetGameState(), GameState::Started);
    EXPECT_FALSE(screen->IsActive());
}

TEST_F(GameCompleteScreenTest, TheDailyButtonTakesTheAwardToTheCalendarWithoutANewDeal) {
    // Gives the score a value other than 0, so that the reset checked below can be seen.
    ShareData::registry().gameScore->Init(800, 90, 200);
    Open(Daily(2024y / June / 10));
    ASSERT_TRUE(screen->currentUDDaily.showCrownAnim);
    Click(screen->dailyCompleteButton);
    ASSERT_TRUE(daily->IsActive());
    // The calendar must be handed exactly a UDDaily; the cast throws on any other type.
    const auto award = std::any_cast<UDDaily>(daily->GetData());
    EXPECT_EQ(award.date, 2024y / June / 10);
    EXPECT_TRUE(award.showCrownAnim);
    EXPECT_EQ(ShareData::registry().gameLogic->GetGameState(), GameState::UnStart);
    EXPECT_EQ(ShareData::registry().gameScore->GetScore(), 0);
    EXPECT_EQ(newGames, 0);
    EXPECT_FALSE(screen->IsActive());
}

TEST_F(GameCompleteScreenTest, TheRatingPromptOpensWhenDueAndNotAlreadyOpening) {
    struct Case {
        bool due, ready;
        int opened;
    };
    // Only a prompt that is due and not yet opening is opened. The second case is due but already
    // ready, and the third is not due.
    for (Case c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
        // Lives for one pass only, so manager points at a new one each time, and the pointer is
        // cleared after the loop before anything can use it again.
        FakeRate rate;
        rate.due = c.due;
        rate.ready = c.ready;
        manager->UIRate = &rate;
        Open(UDGameScore{}, kOpenFrames);
        EXPECT_EQ(rate.opened, c.opened) << c.due << c.ready;
        screen->Close(false);
        Frames(2);
    }
    manager->UIRate = nullptr;
}

// In landscape the score bar lies at the bottom, on the menu bar; the result must not hide it.
TEST_F(GameCompleteScreenTest, ThePanelWithItsCrownStaysOnScreenAndOffTheScoreBarInBothOrientations) {
    // The bar has to be on screen before its rectangle means anything.
    UIManager::Instance()->Show("UITop");
    for (bool landscape : {false, true}) {
        EventManager::Instance().PostMessageData(
            MsgType::UI_Setting_Orientation_Changed,
            static_cast<int>(landscape ? MyOrientation::Landscape : MyOrientation::Portrait));
        Frames(3);
        Open(UDGameScore{});
        // Both rectangles are taken after the turn, since the canvas and the bar lie differently
        // in each orientation.
        const platform::Rect visible = canvas->ScreenRect(canvas->gameObject());
        const platform::Rect bar = canvas->ScreenRect(top->gameObject());
        for (const char* part : {"Panel/Body/Frame", "Panel/Body/Header/Crown", "Panel/Body/Buttons/NewGameButton"}) {
            const platform::Rect shown = canvas->ScreenRect(*screen->gameObject().Find(part));
            EXPECT_GE(shown.x, visible.x) << part << landscape;
            EXPECT_GE(shown.y, visible.y) << part << landscape;
            EXPECT_LE(shown.x + shown.w, visible.x + visible.w) << part << landscape;
            EXPECT_LE(shown.y + shown.h, visible.y + visible.h) << part << landscape;
            if (landscape) {
                // y grows downwards, so a part clears the bar when its lower edge is no further
                // down than the bar's top. Portrait is left out, as the bar is not at the bottom
                // there.
                EXPECT_LE(shown.y + shown.h, bar.y) << part;
            }
        }
        screen->Close(false);
        Frames(2);
    }
}

}  // namespace
}  // namespace TorvelGame
