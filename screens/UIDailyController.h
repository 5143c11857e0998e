#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/UDDaily.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace platform {
class Button;
class Image;
class Slider;
class Text;
}  // namespace platform

namespace TorvelGame {

class DataDaily;
class UIDailyDayItem;
class UIGetCrown;
class UIGetMedal;

// One calendar of the daily screen (the screen has one per orientation): the current or the previous month
// in 42 day cells, Sunday first; the selected day's state with play or replay; the solved days of the month
// on a bar toward the medals of 10, 20 and every day; and the crown or medal award after a daily win.
class UIDailyController : public platform::Component {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 6;
    static constexpr int CELLS = COLUMNS * ROWS;
    static constexpr double AWARD_SECONDS = 3;
    static constexpr double CROWN_SECONDS = 1;

    // The calendar, its controls laid out for the orientation; the cells are made by `Setup`.
    static UIDailyController* Create(platform::GameObject* parent, const char* name, bool landscape);

    // Once: the cells and the buttons' actions.
    void Setup();
    // The month the screen showed last while the program runs, else the current one.
    void ShowDailay();
    void ShowMonthCalendar(int year, int month);
    void ShowCurrentMonth();
    void ShowPreviousMonth();
    // Ignored for a day that cannot be played.
    void SetSelectedData(UIDailyDayItem* cell);
    void UpdateStatisticsInfo(int year, int month, int day);
    // Draws the calendar again, then plays the award the record brings (none without one).
    void Refresh(const UDDaily* record);
    // Asks for the daily game of the selected day, then runs `OnPlayCallback`.
    void OnPlay();

    // The driver's view: the month shown, the selection and its state, the bar, the badges and every cell.
    nlohmann::json Dump() const;

    platform::GameObject* calendarGrid = nullptr;
    platform::Button* nextMonthButton = nullptr;
    platform::Button* preMonthButton = nullptr;
    platform::Text* monthTitleText = nullptr;
    platform::Text* statisticsStateText = nullptr;
    platform::Text* statisticsTotalText = nullptr;
    std::vector<platform::Image*> statisticsStateImages;
    platform::Button* replayButton = nullptr;
    platform::Button* playButton = nullptr;
    platform::Text* medalDaysText = nullptr;
    platform::Slider* medalSlider = nullptr;
    UIGetCrown* getCrownAnim = nullptr;
    UIGetMedal* getMetalAnim = nullptr;
    UIDailyDayItem* selectedDate = nullptr;
    std::vector<UIDailyDayItem*> dayItemList;
    DataDaily* dataDaily = nullptr;
    std::function<void()> OnPlayCallback;
    bool init = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDayItemClick(platform::GameObject* cell);
    // Only the current month and the one before it can be shown.
    void UpdateMonthButtons(bool currentShown);
    void ShowMedalBar(int year, int month, int days);
    // The cell of that date in the month shown, or null.
    UIDailyDayItem* CellOf(std::chrono::year_month_day date) const;
    // The crown or medal badge for 3 s, then the crown landing on the day's cell, then the month drawn again.
    platform::Routine Award(std::chrono::year_month_day date, std::function<void()> show, std::function<void()> hide);

    bool landscape = false;
    float cellSide = 0;
    float cellPitch = 0;
    std::vector<platform::Image*> medalMarks;
    int languageListener = -1;
};

}  // namespace TorvelGame
