/*
 * Draws a month as a grid of day cells with a selection, a medal bar and play buttons, and runs
 * the award after a win. The controls are built by `Create`, the cells and listeners by `Setup`,
 * which must run before `dataDaily` or the cells are used. `ShowMonthCalendar` is the centre: it
 * fills the cells and picks a selection, which in turn updates the state line and the buttons. The
 * month shown is kept in the player's daily data, so both orientations share it. An award is a
 * coroutine that ends by drawing the month again.
 */
#include "screens/UIDailyController.h"

#include <array>
#include <nlohmann/json.hpp>

#include "app/UIParts.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/DataDaily.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "screens/UIDailyDayItem.h"
#include "screens/UIGetCrown.h"
#include "screens/UIGetMedal.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/MsgType.h"
#include "services/ResManager.h"

namespace TorvelGame {
namespace {

using namespace std::chrono;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// These strings also serve as the localisation keys of the month title, looked up with month - 1.
constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
// The order matches the weekday encoding of `<chrono>`, where Sunday is 0, so a column number is
// also a weekday number.
constexpr std::array<const char*, 7> kWeekdayKeys{"daily.sun", "daily.mon", "daily.tue", "daily.wed",
                                                  "daily.thu", "daily.fri", "daily.sat"};
// The solved days of a month that earn its first and second medal; the third takes every day.
constexpr int kMedalDays[] = {10, 20};
const char* const kMedalPictures[] = {"medal_bronze", "medal_silver", "medal_gold"};
const platform::Color kInk = platform::Color::Rgb8(92, 70, 44);

// Where the parts of one calendar lie, in its own space (the centre of the screen's content area).
struct Shape {
    float cell, pitch;
    Vec2 grid;  // the centre of the 6 x 7 cells
    float monthY, weekdayY;
    Vec2 state, total, bar, button, badge;
    float barWidth;
};

// In landscape the grid is 7 x 74 = 518 wide around x = -290 and the controls stand to its right
// at x = 310. In portrait everything is stacked around x = 0. The pitch is 4 more than the cell in
// both, which is the gap between cells.
Shape ShapeFor(bool landscape) {
    if (landscape) return {70, 74, {-290, -44}, 250, 200, {310, 170}, {310, 112}, {310, -20}, {310, -175}, {0, 0}, 440};
    return {82, 86, {0, 112}, 458, 396, {0, -343}, {0, -388}, {0, -240}, {0, -457}, {0, 120}, 460};
}

// `month / last` takes leap years into account, so February gives 28 or 29.
int DaysIn(year_month month) { return static_cast<int>(static_cast<unsigned>((month / last).day())); }

year_month MonthOf(int year, int month) {
    return std::chrono::year{year} / std::chrono::month(static_cast<unsigned>(month));
}

year_month ThisMonth() {
    const year_month_day today = LocalTime::Today();
    return today.year() / today.month();
}

platform::Button* AddButton(GameObject* parent, const char* name, const char* picture, Vec2 size, Vec3 at) {
    GameObject* object = GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition(at);
    auto* face = object->AddComponent<platform::Image>();
    face->SetSprite(ResManager::LoadUISprite(picture));
    face->SetSliceBorder(28);
    // Faded while it cannot be used.
    object->AddComponent<platform::CanvasGroup>();
    return object->AddComponent<platform::Button>();
}

platform::Button* AddTextButton(GameObject* parent, const char* name, const char* picture, const char* labelKey,
                                Vec3 at) {
    platform::Button* button = AddButton(parent, name, picture, {300, 84}, at);
    UIParts::AddPicture(&button->gameObject(), "Icon", "icon_play", {42, 42}, {-106, 2});
    platform::Text* label =
        UIParts::AddLabel(&button->gameObject(), "Text", {190, 60}, {24, 4}, 32, platform::TextAlign::MiddleCenter);
    label->SetBold(true);
    I18NManager::Instance().SetLocalizedText(*label, labelKey);
    return button;
}

// Works for buttons made by `AddButton`, since it relies on the CanvasGroup added there.
void SetUsable(platform::Button* button, bool usable) {
    button->SetInteractable(usable);
    button->gameObject().GetComponent<platform::CanvasGroup>()->SetAlpha(usable ? 1.0f : 0.35f);
}

}  // namespace

// The root is left inactive until the screen's layout chooses this orientation. The cell size and
// pitch are stored because the cells are made later, in `Setup`.
UIDailyController* UIDailyController::Create(GameObject* parent, const char* name, bool landscape) {
    GameObject* root = GameObject::CreateRect(name, parent, {});
    root->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    root->SetActive(false);
    auto* calendar = root->AddComponent<UIDailyController>();
    calendar->landscape = landscape;
    const Shape shape = ShapeFor(landscape);
    calendar->cellSide = shape.cell;
    calendar->cellPitch = shape.pitch;

    // The month's name between the arrows to the month before and back.
    const float arrowX = shape.pitch * UIDailyController::COLUMNS / 2 - 38;
    // The 38 in `arrowX` is half a button, so the outer edges of the arrows line up with the grid:
    // in landscape 259 - 38 = 221 from its centre, plus 38 again at the edge.
    calendar->preMonthButton =
        AddButton(root, "PreMonthButton", "button_round", {76, 76}, {shape.grid.x - arrowX, shape.monthY});
    UIParts::AddPicture(&calendar->preMonthButton->gameObject(), "Icon", "arrow_left", {40, 40}, {0, 3});
    calendar->nextMonthButton =
        AddButton(root, "NextMonthButton", "button_round", {76, 76}, {shape.grid.x + arrowX, shape.monthY});
    UIParts::AddPicture(&calendar->nextMonthButton->gameObject(), "Icon", "arrow_right", {40, 40}, {0, 3});
    calendar->monthTitleText = UIParts::AddLabel(root, "MonthTitle", {360, 60}, {shape.grid.x, shape.monthY}, 40,
                                                 platform::TextAlign::MiddleCenter);
    calendar->monthTitleText->SetBold(true);
    calendar->monthTitleText->SetColor(kInk);

    // The centre of the Sunday column, three pitches left of the grid's centre: -290 - 3 * 74 =
    // -512 in landscape.
    const float left = shape.grid.x - shape.pitch * (COLUMNS - 1) / 2;
    for (int column = 0; column < COLUMNS; ++column) {
        platform::Text* weekday = UIParts::AddLabel(root, kWeekdayKeys[column], {shape.pitch, 40},
                                                    {left + column * shape.pitch, shape.weekdayY}, 26);
        weekday->SetColor(kInk);
        I18NManager::Instance().SetLocalizedText(*weekday, kWeekdayKeys[column]);
    }
    calendar->calendarGrid = GameObject::CreateRect("CalendarGrid", root, {shape.pitch * COLUMNS, shape.pitch * ROWS});
    calendar->calendarGrid->SetLocalPosition({shape.grid.x, shape.grid.y});

    // The selected day's state: a crown, grey until the day is solved, and its word; the crowns won so far.
    GameObject* state = GameObject::CreateRect("State", root, {shape.barWidth, 56});
    state->SetLocalPosition({shape.state.x, shape.state.y});
    // The order counts: `UpdateStatisticsInfo` takes index 0 as the unsolved picture and index 1
    // as the solved one.
    for (const char* picture : {"crown_gray", "crown"})
        calendar->statisticsStateImages.push_back(UIParts::AddPicture(state, picture, picture, {62, 52}, {-120, 0}));
    calendar->statisticsStateText =
        UIParts::AddLabel(state, "StateText", {240, 52}, {40, 0}, 32, platform::TextAlign::MiddleLeft);
    calendar->statisticsStateText->SetBold(true);
    calendar->statisticsStateText->SetColor(kInk);
    calendar->statisticsTotalText = UIParts::AddLabel(
        root, "TotalText", {shape.barWidth, 44}, {shape.total.x, shape.total.y}, 28, platform::TextAlign::MiddleCenter);
    calendar->statisticsTotalText->SetColor(kInk);

    // The bar of solved days, with the medals at 10, 20 and all the days of the month.
    GameObject* bar = GameObject::CreateRect("MedalBar", root, {shape.barWidth, 16});
    bar->SetLocalPosition({shape.bar.x, shape.bar.y});
    bar->AddComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite("slider_track"));
    bar->GetComponent<platform::Image>()->SetSliceBorder(8);
    GameObject* fill = GameObject::CreateRect("Fill", bar, {});
    fill->SetRect({{0, 0}, {0, 0}, {0, 1}, {0, 0.5f}});
    auto* fillImage = fill->AddComponent<platform::Image>();
    fillImage->SetSprite(ResManager::LoadUISprite("slider_fill"));
    fillImage->SetSliceBorder(8);
    fillImage->SetRaycastTarget(false);
    // The slider only displays progress, so it is made non-interactive and its value is set by
    // `ShowMedalBar`.
    calendar->medalSlider = bar->AddComponent<platform::Slider>();
    calendar->medalSlider->SetInteractable(false);
    calendar->medalSlider->SetFillRect(fill);
    // The marks get their places in `ShowMedalBar`, because these depend on the length of the
    // month. For the same reason the third label is kept in `medalDaysText`, while the first two
    // are written here for good.
    for (int medal = 0; medal < 3; ++medal) {
        platform::Image* mark = UIParts::AddPicture(bar, kMedalPictures[medal], kMedalPictures[medal], {46, 56});
        calendar->medalMarks.push_back(mark);
        platform::Text* days = UIParts::AddLabel(&mark->gameObject(), "Days", {70, 34}, {0, -58}, 24);
        days->SetColor(kInk);
        if (medal < 2)
            days->SetText(std::to_string(kMedalDays[medal]));
        else
            calendar->medalDaysText = days;
    }

    // Play and replay share one spot; `UpdateStatisticsInfo` keeps exactly one of them active, by
    // whether the selected day is solved.
    calendar->playButton =
        AddTextButton(root, "PlayButton", "button_green", "daily.play", {shape.button.x, shape.button.y});
    calendar->replayButton =
        AddTextButton(root, "ReplayButton", "button_blue", "start.replay", {shape.button.x, shape.button.y});

    // Over everything else of the calendar.
    calendar->getCrownAnim = UIGetCrown::Create(root);
    calendar->getCrownAnim->gameObject().SetLocalPosition({shape.badge.x, shape.badge.y});
    calendar->getMetalAnim = UIGetMedal::Create(root);
    calendar->getMetalAnim->gameObject().SetLocalPosition({shape.badge.x, shape.badge.y});
    return calendar;
}

// Called from the layout as well as from the drawing methods, so `init` guards it: a second pass
// would double the cells and make a click run its action twice.
void UIDailyController::Setup() {
    if (init) return;
    platform::LogInfo("Setup!!!");
    dataDaily = &PlayerManager::Instance().GetDaily();
    // The cells are stored row by row from the top left, so a cell's index is row * 7 + column.
    // `ShowMonthCalendar` counts on this when it turns an index into a day.
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            UIDailyDayItem* cell = UIDailyDayItem::Create(calendarGrid, cellSide);
            cell->gameObject().SetName(platform::Format("Day{0}", row * COLUMNS + column));
            // Offsets are taken from the middle of the grid, with y growing upward. At a pitch of
            // 74 the top left cell lies at (-3 * 74, 2.5 * 74) = (-222, 185).
            cell->gameObject().SetLocalPosition(
                {(column - (COLUMNS - 1) / 2.0f) * cellPitch, ((ROWS - 1) / 2.0f - row) * cellPitch});
            cell->gameObject().SetActive(true);
            cell->onItemClick = [this](GameObject* clicked) { OnDayItemClick(clicked); };
            dayItemList.push_back(cell);
        }
    }
    // The next button can go straight to the current month, because it is usable only while the
    // previous one is shown.
    nextMonthButton->onClick().Add([this] { ShowCurrentMonth(); });
    preMonthButton->onClick().Add([this] { ShowPreviousMonth(); });
    playButton->onClick().Add([this] { OnPlay(); });
    replayButton->onClick().Add([this] { OnPlay(); });
    // The crowns' line is put together from a localised word and a number.
    languageListener = I18NManager::Instance().HandleLocalizationChanged([this] {
        // Nothing is selected until a month has been drawn, and drawing one writes these texts
        // anyway.
        if (selectedDate) UpdateStatisticsInfo(selectedDate->year, selectedDate->month, selectedDate->day);
    });
    init = true;
}

// The listener holds `this` and must not outlive the calendar. The id is still -1 if `Setup` never
// ran, as for an orientation that was not used.
void UIDailyController::OnDestroy() {
    if (languageListener >= 0) I18NManager::Instance().RemoveLocalizationChanged(languageListener);
}

void UIDailyController::Start() {
    platform::LogInfo("Start!!!");
    ShowDailay();
}

void UIDailyController::ShowDailay() {
    Setup();
    const year_month now = ThisMonth();
    // A zero year or month means that no month has been remembered yet.
    const bool remembered = dataDaily->showingYear != 0 && dataDaily->showingMonth != 0;
    // A month remembered from before midnight of a month's end may no longer be one of the two.
    const year_month shown = remembered ? MonthOf(dataDaily->showingYear, dataDaily->showingMonth) : now;
    // If May was shown on 30 June and the screen is drawn again on 1 July, May is two months back
    // and the current month is shown instead. Subtracting a month from January gives December of
    // the year before.
    if (remembered && (shown == now || shown == now - months(1)))
        ShowMonthCalendar(dataDaily->showingYear, dataDaily->showingMonth);
    else
        ShowCurrentMonth();
}

void UIDailyController::ShowCurrentMonth() {
    const year_month now = ThisMonth();
    ShowMonthCalendar(static_cast<int>(now.year()), static_cast<int>(static_cast<unsigned>(now.month())));
}

void UIDailyController::ShowPreviousMonth() {
    const year_month before = ThisMonth() - months(1);
    ShowMonthCalendar(static_cast<int>(before.year()), static_cast<int>(static_cast<unsigned>(before.month())));
}

// Draws a whole month anew and always leaves a playable day selected. `month` runs from 1 to 12,
// as it indexes the month names.
void UIDailyController::ShowMonthCalendar(int year, int month) {
    Setup();
    platform::LogInfo(platform::Format("ShowMonthCalendar month : {0}", month));
    // Remembered for the next `ShowDailay`, for the other orientation and for the redraw at the
    // end of an award.
    dataDaily->showingYear = year;
    dataDaily->showingMonth = month;
    I18NManager::Instance().SetLocalizedText(*monthTitleText, kMonthNames[month - 1]);

    const year_month shown = MonthOf(year, month);
    const year_month_day today = LocalTime::Today();
    const bool current = shown == today.year() / today.month();
    // `first` is the index of day 1 and `last` that of the latest playable day. If a month of 31
    // days starts on a Friday, `first` is 5 and its cells are 5 to 35; with today the 10th, `last`
    // is 5 + 10 - 1 = 14, in a past month 35. The highest index possible is 6 + 31 - 1 = 36, so 42
    // cells are enough.
    const int first = static_cast<int>(weekday{sys_days{shown / 1}}.c_encoding());
    const int days = DaysIn(shown);
    const int last = first + (current ? static_cast<int>(static_cast<unsigned>(today.day())) : days) - 1;
    ShowMedalBar(year, month, days);
    UpdateMonthButtons(current);

    // A selection left from the other month would have Play post a day of a month no longer on screen.
    if (selectedDate) selectedDate->SetSelected(false);
    // Null also tells the check after the loop whether an unsolved day was found.
    selectedDate = nullptr;
    for (int i = 0; i < CELLS; ++i) {
        UIDailyDayItem* cell = dayItemList[i];
        if (i < first || i >= first + days) {
            cell->Hide();
            continue;
        }
        const int day = i - first + 1;
        cell->Set(year, month, day, false, false, i <= last);
        // Must come before the selection below, since `SetSelectedData` ignores a cell that is not
        // clickable.
        cell->SetClickable(i <= last);
        // Days come in date order and each unsolved playable one takes the selection from the one
        // before, so the latest wins: with today the 12th and just the 5th and 11th unsolved, the
        // 11th ends up selected. Later days have no score either, but are turned away as not
        // clickable.
        if (dataDaily->GetScore(year, month, day) < 1)
            SetSelectedData(cell);
        else
            cell->ShowCrown(true, false);
    }
    // Today is marked only while it is unsolved, and not at all in the previous month.
    if (current && !dataDaily->Solved(year, month, static_cast<int>(static_cast<unsigned>(today.day()))))
        dayItemList[last]->SetToday(true);
    // Every playable day is solved, so the latest of them is selected and offers a replay.
    if (!selectedDate) SetSelectedData(dayItemList[last]);
}

void UIDailyController::ShowMedalBar(int year, int month, int days) {
    const int solved = dataDaily->GetCompleteCount(year, month);
    // `days` is at least 28, so the division is sound; 15 solved days of 30 fill half the bar.
    medalSlider->SetValueWithoutNotify(static_cast<float>(solved) / static_cast<float>(days));
    medalDaysText->SetText(std::to_string(days));
    const int needed[] = {kMedalDays[0], kMedalDays[1], days};
    const float width = medalSlider->gameObject().RectSize().x;
    for (int medal = 0; medal < 3; ++medal) {
        platform::Image* mark = medalMarks[medal];
        // Places each mark where the fill ends once its medal is earned. On a bar 440 wide in a
        // month of 30 days, the marks lie at about -73, 73 and 220 from the centre.
        mark->gameObject().SetLocalPosition({width * (static_cast<float>(needed[medal]) / days - 0.5f), 44});
        mark->SetSprite(ResManager::LoadUISprite(solved >= needed[medal] ? kMedalPictures[medal] : "medal_locked"));
    }
}

void UIDailyController::UpdateMonthButtons(bool currentShown) {
    SetUsable(nextMonthButton, !currentShown);
    SetUsable(preMonthButton, currentShown);
}

void UIDailyController::OnDayItemClick(GameObject* clicked) {
    if (auto* cell = clicked ? clicked->GetComponent<UIDailyDayItem>() : nullptr) SetSelectedData(cell);
}

// The single place where a cell becomes selected. The old cell is released before the new one is
// marked, so at most one is selected, and picking the same cell again leaves it selected.
void UIDailyController::SetSelectedData(UIDailyDayItem* cell) {
    if (!cell || !cell->IsClickable()) return;
    if (selectedDate) selectedDate->SetSelected(false);
    selectedDate = cell;
    cell->SetSelected(true);
    UpdateStatisticsInfo(cell->year, cell->month, cell->day);
}

void UIDailyController::UpdateStatisticsInfo(int year, int month, int day) {
    const I18NManager& texts = I18NManager::Instance();
    const int score = dataDaily->GetScore(year, month, day);
    statisticsTotalText->SetText(platform::Format("{0}: {1}", texts.Localize("daily.total"), dataDaily->totalCrown()));
    // A score above 0 counts as solved, the same limit that `ShowMonthCalendar` uses when it hands
    // out crowns.
    const bool solved = score > 0;
    texts.SetLocalizedText(*statisticsStateText, solved ? "daily.solved" : "daily.unsolved");
    replayButton->gameObject().SetActive(solved);
    playButton->gameObject().SetActive(!solved);
    statisticsStateImages[0]->gameObject().SetActive(!solved);
    statisticsStateImages[1]->gameObject().SetActive(solved);
}

// Serves both play and replay. The message goes out before the callback, through which the screen
// closes itself. The callback is tested because calling an empty `std::function` throws.
void UIDailyController::OnPlay() {
    if (selectedDate) EventManager::Instance().PostMessageData(MsgType::UI_Menu_DailyGame, selectedDate->Date());
    if (OnPlayCallback) OnPlayCallback();
}

// Badges are hidden and the month drawn before an award starts, so it plays over up-to-date cells
// and no earlier badge stays on screen.
void UIDailyController::Refresh(const UDDaily* record) {
    getCrownAnim->Hide();
    getMetalAnim->Hide();
    ShowDailay();
    platform::LogInfo(platform::Format("udDaily ? {0}", record == nullptr));
    // `ok()` turns away dates that are not in the calendar, such as 30 February.
    if (!record || !record->date.ok()) return;
    platform::Scheduler& routines = platform::Runtime::Current().routines();
    const year_month_day date = record->date;
    // The medal goes before the crown: if both flags are set, only the medal badge plays.
    if (record->showMedalAnim) {
        // Copied out because the routine is still running after this call returns, when `record`
        // may no longer hold the same data.
        const int index = record->showMedalIndex;
        platform::LogInfo("DoShowDailyWinMedalAni DateTime = " + LocalTime::DayKey(date));
        routines.Start(Award(
                           date, [this, index] { getMetalAnim->Show(index); }, [this] { getMetalAnim->Hide(); }),
                       &gameObject());
    } else if (record->showCrownAnim) {
        platform::LogInfo("DoShowUIDailyWinCrownAni DateTime = " + LocalTime::DayKey(date));
        routines.Start(Award(
                           date, [this] { getCrownAnim->Show(); }, [this] { getCrownAnim->Hide(); }),
                       &gameObject());
    }
}

// The parameters are taken by value so that they live in the coroutine across its waits;
// references to the caller's temporaries would dangle after the first one. The redraw before has
// already put the crown on the solved day, so it is taken off here and can land after the badge.
platform::Routine UIDailyController::Award(year_month_day date, std::function<void()> show,
                                           std::function<void()> hide) {
    if (UIDailyDayItem* cell = CellOf(date)) cell->HideCrowns();
    show();
    co_await platform::WaitSeconds{AWARD_SECONDS};
    hide();
    // Looked up again, because the player may have changed the month during the wait. The date
    // then has no cell and the landing is skipped.
    if (UIDailyDayItem* cell = CellOf(date)) cell->ShowCrown(true, true);
    co_await platform::WaitSeconds{CROWN_SECONDS};
    // Draws the month now on screen, which need not be that of the award. This also chooses the
    // selection afresh.
    ShowMonthCalendar(dataDaily->showingYear, dataDaily->showingMonth);
}

UIDailyDayItem* UIDailyController::CellOf(year_month_day date) const {
    for (UIDailyDayItem* cell : dayItemList)
        if (cell->Equal(date)) return cell;
    return nullptr;
}

// Can be called before `Setup`: the year and month are then 0, the list of cells is empty and the
// selection is a JSON null.
nlohmann::json UIDailyController::Dump() const {
    nlohmann::json cells = nlohmann::json::array();
    const platform::Canvas* canvas = gameObject().GetComponentInParent<platform::Canvas>();
    for (const UIDailyDayItem* cell : dayItemList) {
        // A hidden cell still gets an entry, so that the position in the array stays the position
        // in the grid.
        if (!cell->IsShown()) {
            cells.push_back({{"shown", false}});
            continue;
        }
        const platform::Rect r = canvas ? canvas->ScreenRect(cell->gameObject()) : platform::Rect{};
        cells.push_back({{"shown", true},
                         {"day", cell->day},
                         {"playable", cell->IsClickable()},
                         {"crown", cell->HasCrown()},
                         {"selected", cell->IsSelected()},
                         {"today", cell->IsToday()},
                         {"rect", {r.x, r.y, r.w, r.h}}});
    }
    // -1 while the medal badge is hidden, otherwise the index of the last active picture in its
    // list.
    int medal = -1;
    if (getMetalAnim->gameObject().activeSelf())
        for (size_t i = 0; i < getMetalAnim->medalList.size(); ++i)
            if (getMetalAnim->medalList[i]->gameObject().activeSelf()) medal = static_cast<int>(i);
    return {{"year", dataDaily ? dataDaily->showingYear : 0},
            {"month", dataDaily ? dataDaily->showingMonth : 0},
            {"title", monthTitleText->text()},
            {"selected", selectedDate ? nlohmann::json(LocalTime::DayKey(selectedDate->Date())) : nlohmann::json()},
            {"state", statisticsStateText->text()},
            {"total", statisticsTotalText->text()},
            {"play", playButton->gameObject().activeSelf()},
            {"replay", replayButton->gameObject().activeSelf()},
            {"previousMonth", preMonthButton->interactable()},
            {"nextMonth", nextMonthButton->interactable()},
            {"medalBar", medalSlider->value()},
            {"medalDays", medalDaysText->text()},
            {"crownBadge", getCrownAnim->gameObject().activeSelf()},
            {"medalBadge", medal},
            {"cells", cells}};
}

}  // namespace TorvelGame
