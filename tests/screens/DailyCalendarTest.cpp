// The daily calendar in the whole game scene, with a fixed today, touched where a player touches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/UDDaily.h"
#include "app/UIManager.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/GameLogic.h"
#include "player/DataDaily.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "screens/UIDaily.h"
#include "screens/UIDailyController.h"
#include "screens/UIDailyDayItem.h"
#include "screens/UIGameComplete.h"
#include "screens/UIGetCrown.h"
#include "screens/UIGetMedal.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/PlayerPrefsHelper.h"
#include "table/ShareData.h"
#include "table/Tools.h"
#include "tests/screens/ProgramTable.h"

namespace TorvelGame::testing {
namespace {

using namespace std::chrono;

// Screen(), Calendar(), Cell() and Day() look their object up again at each call, so after the
// screen turns they use whatever Current() returns then. A test pins the day first and opens the
// screen next, because the month shown and the day selected follow from the pinned day.
class DailyCalendarTest : public ProgramTable {
protected:
    static DataDaily& Record() { return PlayerManager::Instance().GetDaily(); }
    static UIDaily& Screen() { return *UIManager::Instance()->GetUIView<UIDaily>(); }
    static UIDailyController& Calendar() { return *Screen().Current(); }
    // The index counts places in the grid from 0, hidden ones included, so it is not the day of
    // the month. In a month that begins at place 6, day 1 is Cell(6). An index past the grid
    // throws.
    static UIDailyDayItem& Cell(int index) { return *Calendar().dayItemList.at(index); }
    // The shown cell of that day of the month on screen.
    static UIDailyDayItem& Day(int day) {
        // Hidden cells are passed over, whatever their day field holds. Since a reference is
        // returned there is no null to test for: a day that is not shown ends the test with an
        // exception naming it.
        for (UIDailyDayItem* cell : Calendar().dayItemList)
            if (cell->IsShown() && cell->day == day) return *cell;
        throw std::out_of_range("no cell shows day " + std::to_string(day));
    }
    // Writes straight into the player's record, with both ends included. With `to` below `from`
    // nothing is written, which the award case with no day solved before relies on.
    static void SolveDays(year_month month, int from, int to) {
        for (int day = from; day <= to; ++day)
            Record().SetTodayScore(static_cast<int>(month.year()), static_cast<int>(unsigned(month.month())), day, 900);
    }

    // Ten in the morning lies well inside the day, so the seconds a test steps through cannot
    // carry it past midnight.
    void Today(year_month_day day) { LocalTime::Pin(local_days{day} + 10h); }
    // An empty record opens the plain calendar; a UDDaily makes it play that award. The half
    // second gives the screen time to open before anything is tapped.
    void Open(std::any record = {}) {
        UIManager::Instance()->Show("UIDaily", std::move(record));
        runtime().StepSeconds(0.5);
    }
    // Presses and releases at the centre of the object's screen rectangle, then runs two frames so
    // that the input is handled. Only the position is used, so a hidden cell or a disabled button
    // can be tapped too, to show that nothing happens.
    void Tap(const platform::GameObject& object) {
        const platform::Vec2 at = Tools::RectTransformToScreenSpace(object).Center();
        runtime().input().InjectPointerDown(at);
        runtime().input().InjectPointerUp(at);
        Frames(2);
    }
    // The key has no leading zeros, as in "2025-3-20", and is empty when no day is selected.
    std::string Selected() { return Calendar().selectedDate ? LocalTime::DayKey(Calendar().selectedDate->Date()) : ""; }
    bool Shows(const platform::Button* button) { return button->gameObject().activeInHierarchy(); }
};

TEST_F(DailyCalendarTest, TheMonthFillsItsWeekdaysAndOnlyTheDaysUpToTodayCanBeChosen) {
    Today(2025y / March / 20);  // March 2025 begins on a Saturday: six rows
    Open();
    ASSERT_EQ(Calendar().dayItemList.size(), 42u);
    // Gathered once, before the loop, from the open screen. A cell counts as reachable when one of
    // these controls sits on its uiLayout object, so keys and taps are held to the same set of
    // days.
    const std::vector<platform::Component*> keyControls = platform::KeyboardNavigation::Controls(Screen().gameObject());
    auto keysReach = [&](const UIDailyDayItem& cell) {
        return std::any_of(keyControls.begin(), keyControls.end(),
                           [&](platform::Component* control) { return &control->gameObject() == cell.uiLayout; });
    };
    for (int i = 0; i < 42; ++i) {
        // Saturday is the seventh column, index 6, so the 31 days fill cells 6 to 36. Cell 25
        // shows day 20, the last that can be chosen; cell 26 shows day 21, which is visible but
        // not clickable.
        const bool inMonth = i >= 6 && i < 6 + 31;
        ASSERT_EQ(Cell(i).IsShown(), inMonth) << i;
        if (!inMonth) continue;
        EXPECT_EQ(Cell(i).day, i - 5);
        EXPECT_EQ(Cell(i).IsClickable(), i - 5 <= 20) << "day " << i - 5;
        EXPECT_EQ(keysReach(Cell(i)), i - 5 <= 20) << "day " << i - 5 << ": the keys choose only days to play";
    }
    EXPECT_EQ(Calendar().monthTitleText->text(), "March");
    EXPECT_EQ(Selected(), "2025-3-20") << "the last unsolved day up to today";
    EXPECT_TRUE(Day(20).IsToday());

    Tap(Day(25).gameObject());
    EXPECT_EQ(Selected(), "2025-3-20") << "a day after today cannot be chosen";
    // Reached by its place in the grid, because Day() finds only shown cells.
    Tap(Cell(2).gameObject());
    EXPECT_EQ(Selected(), "2025-3-20") << "nor a cell outside the month";
    Tap(Day(12).gameObject());
    EXPECT_EQ(Selected(), "2025-3-12");
    EXPECT_TRUE(Day(20).IsToday()) << "today keeps its marker while unsolved";
    EXPECT_FALSE(Day(20).IsSelected());
    EXPECT_EQ(Calendar().statisticsStateText->text(), "Not solved");
    EXPECT_TRUE(Shows(Calendar().playButton));
    EXPECT_FALSE(Shows(Calendar().replayButton));
    EXPECT_FALSE(Calendar().nextMonthButton->interactable()) << "no month after the current one";

    Tap(Calendar().preMonthButton->gameObject());
    EXPECT_EQ(Calendar().monthTitleText->text(), "February");
    EXPECT_EQ(Selected(), "2025-2-28") << "every day of the month before can be played";
    EXPECT_TRUE(Day(28).IsClickable());
    EXPECT_FALSE(Day(28).IsToday());
    EXPECT_FALSE(Calendar().preMonthButton->interactable()) << "only two months are shown";
}

// With every playable day of the month on screen solved, the selection is the month's last playable day and no day
// of the month shown before: Play must never ask for a day the player does not see.
TEST_F(DailyCalendarTest, ASolvedMonthSelectsItsLastDayAndReplayDealsThatDay) {
    // June has a single playable day and it is unsolved, so the calendar opens on it. May is
    // solved to its end, so going back a month leaves no unsolved day to select.
    Today(2025y / June / 1);
    SolveDays(2025y / May, 1, 31);
    Open();
    EXPECT_EQ(Selected(), "2025-6-1");
    Tap(Calendar().preMonthButton->gameObject());
    EXPECT_EQ(Selected(), "2025-5-31");
    EXPECT_EQ(Calendar().statisticsStateText->text(), "Solved");
    EXPECT_EQ(Calendar().statisticsTotalText->text(), "Crowns: 31");
    EXPECT_FLOAT_EQ(Calendar().medalSlider->value(), 1);
    EXPECT_TRUE(Shows(Calendar().replayButton));
    EXPECT_FALSE(Shows(Calendar().playButton));

    Tap(Calendar().replayButton->gameObject());
    Settle();
    // Read only after Settle(), when the tap has led to a deal. The game must carry the date of
    // the selected May day, not the pinned 1 June.
    const GameLogic& logic = *ShareData::registry().gameLogic;
    EXPECT_EQ(logic.GetGameType(), GameType::Daily);
    EXPECT_EQ(logic.GetDateTime(), 2025y / May / 31);
    EXPECT_TRUE(logic.IsDailyDeal());
    EXPECT_FALSE(Screen().IsActive()) << "play closes the calendar";
    EXPECT_EQ(UIManager::Instance()->GetUIView<UIMenu>()->itemP->gameSelectedText->text(), "Daily Challenge");
}

// One award and the badge it must show. The record's values are the medal flag, the medal index,
// the crown flag and the date. solvedBefore counts the days solved from the 1st on, and medalBadge
// is an index into medalList, with -1 for no medal.
struct AwardCase {
    UDDaily record;
    int solvedBefore;
    bool crownBadge;
    int medalBadge;
};

TEST_F(DailyCalendarTest, AnAwardShowsItsBadgeThenPutsTheCrownOnTheDayThenDrawsTheMonthAgain) {
    Today(2024y / February / 29);
    // The badge is either the crown or a medal, never both. February 2024 has 29 days, so the last
    // case, with 28 solved before it, completes the month.
    const AwardCase cases[] = {
        {{false, -1, true, 2024y / February / 5}, 0, true, -1},
        {{true, 0, false, 2024y / February / 10}, 9, false, 0},
        {{true, 2, false, 2024y / February / 29}, 28, false, 2},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(LocalTime::DayKey(c.record.date));
        const int day = static_cast<int>(unsigned(c.record.date.day()));
        SolveDays(2024y / February, 1, c.solvedBefore);
        // The score is in the record before the screen opens, yet the day must still appear
        // without its crown. This shows that the calendar holds the crown back while the badge
        // plays, instead of drawing the cell from the record at once.
        Record().SetTodayScore(2024, 2, day, 1500);  // as the game-complete screen stores it
        Open(c.record);
        EXPECT_EQ(Calendar().getCrownAnim->gameObject().activeSelf(), c.crownBadge);
        EXPECT_EQ(Calendar().getMetalAnim->gameObject().activeSelf(), c.medalBadge >= 0);
        if (c.medalBadge >= 0) {
            EXPECT_TRUE(Calendar().getMetalAnim->medalList[c.medalBadge]->gameObject().activeSelf());
        }
        EXPECT_FALSE(Day(day).HasCrown()) << "the day waits for the badge";

        // The end of this span hides both badges and starts the crown's animation on the cell. The
        // next span ends that animation, and the crown then has to remain by itself.
        runtime().StepSeconds(UIDailyController::AWARD_SECONDS);
        EXPECT_FALSE(Calendar().getCrownAnim->gameObject().activeSelf());
        EXPECT_FALSE(Calendar().getMetalAnim->gameObject().activeSelf());
        EXPECT_TRUE(Day(day).HasCrown());
        EXPECT_TRUE(Day(day).ani->IsPlaying()) << "the crown lands";

        runtime().StepSeconds(UIDailyController::CROWN_SECONDS);
        EXPECT_FALSE(Day(day).ani->IsPlaying());
        EXPECT_TRUE(Day(day).HasCrown()) << "drawn again from the record";
        // The screen must be closed before the next case, so that its Open() shows the calendar
        // afresh with its own award.
        Screen().Close(false);
        runtime().StepSeconds(0.5);
    }
}

TEST_F(DailyCalendarTest, TurningTheScreenKeepsTheCalendarOpenAndLaysItOutForTheOtherShape) {
    Today(2025y / March / 20);
    Open();
    // Landscape comes first and portrait second, so the calendar is turned both away and back
    // while it stays open.
    for (MyOrientation orientation : {MyOrientation::Landscape, MyOrientation::Portrait}) {
        const bool landscape = orientation == MyOrientation::Landscape;
        EventManager::Instance().PostMessageData(MsgType::UI_Setting_Orientation_Changed,
                                                 static_cast<int>(orientation));
        Frames(5);
        ASSERT_TRUE(Screen().IsActive());
        EXPECT_EQ(Screen().itemL->gameObject().activeSelf(), landscape);
        EXPECT_EQ(Screen().itemP->gameObject().activeSelf(), !landscape);
        EXPECT_EQ(Selected(), "2025-3-20");
        // Measured inside the loop, because the canvas has another shape after each turn.
        const platform::Rect screen =
            Tools::RectTransformToScreenSpace(*platform::CurrentScene().FindActive("GameCanvas"));
        // Cells 6 and 41 are the right ends of the first and the last row, so the grid is tested
        // at its outer edge. Cell 41 shows no day in March 2025 but still has its place.
        for (const platform::GameObject* part :
             {&Cell(6).gameObject(), &Cell(41).gameObject(), &Calendar().playButton->gameObject(),
              &Calendar().medalSlider->gameObject(), &Calendar().preMonthButton->gameObject()}) {
            const platform::Rect r = Tools::RectTransformToScreenSpace(*part);
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.x + screen.w &&
                        r.y + r.h <= screen.y + screen.h)
                << part->Path() << " at " << r.x << "," << r.y << " in " << (landscape ? "landscape" : "portrait");
        }
        Tap(Day(3).gameObject());
        EXPECT_EQ(Selected(), "2025-3-3") << "the turned calendar answers taps";
        // Puts the selection back on the 20th, which the next pass expects to find kept through
        // its turn.
        Tap(Day(20).gameObject());
    }
}

// The whole road: the calendar's Play, the recorded solution played by hand, the game-complete screen's way back.
TEST_F(DailyCalendarTest, ADailyWonByHandEarnsTheDayItsCrownAndStoresItsScore) {
    Today(2025y / January / 20);
    Open();
    Tap(Day(14).gameObject());
    Tap(Calendar().playButton->gameObject());
    Settle();
    ASSERT_TRUE(ShareData::registry().gameLogic->IsDailyDeal());
    // Each recorded move names piles and positions as the moves before it left them, so the cards
    // must come to rest before the next one is played.
    for (const MoveRecord& step : Deal().GetMoveRecords()) {
        Play(step);
        Settle();
    }
    ASSERT_TRUE(ShareData::registry().gameLogic->IsWin());
    runtime().StepSeconds(3);
    auto* complete = UIManager::Instance()->GetUIView<UIGameComplete>();
    ASSERT_TRUE(complete->IsActive());
    // The score depends on how the game was played, so it is read from the screen and then
    // compared with both the record and the stored month.
    const int score = std::stoi(complete->scoreText->text());
    EXPECT_EQ(Record().GetScore(2025, 1, 14), score);
    EXPECT_EQ(Record().totalCrown(), 1);
    // The month is stored as an array with one place per day, counted from 0: day 14 is at index
    // 13.
    EXPECT_EQ(PlayerPrefsHelper::GetJson(DataDaily::DailyMonthKey(2025, 1))->at(13), score);

    Tap(complete->dailyCompleteButton->gameObject());
    runtime().StepSeconds(0.5);
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_TRUE(Calendar().getCrownAnim->gameObject().activeSelf());
    runtime().StepSeconds(UIDailyController::AWARD_SECONDS + UIDailyController::CROWN_SECONDS);
    EXPECT_TRUE(Day(14).HasCrown());
    // The calendar selects the last unsolved day up to today, so after the win on the 14th it
    // stands on the 20th and not on the day just played.
    EXPECT_EQ(Selected(), "2025-1-20");
    EXPECT_EQ(Calendar().statisticsTotalText->text(), "Crowns: 1");
}

}  // namespace
}  // namespace TorvelGame::testing
