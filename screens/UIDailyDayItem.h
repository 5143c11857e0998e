#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/GameObject.h"

namespace platform {
class Animator;
class ClickTrigger;
class Image;
class Text;
}  // namespace platform

namespace TorvelGame {

// One day of the daily calendar: its number, or the crown once the day is solved, on the look of a day that
// can be played, with the marker of the selected day or of today.
class UIDailyDayItem : public platform::Component {
public:
    static constexpr const char* CROWN_CLIP = "AM_DataGetCrown";

    // The day-cell template: a square cell of `side` reference pixels.
    static UIDailyDayItem* Create(platform::GameObject* parent, float side);

    void Set(int year, int month, int day, bool crown, bool selected, bool playable);
    // The number shows exactly when the crown does not; an animated crown pops in.
    void ShowCrown(bool show, bool animate);
    void HideCrowns() { ShowCrown(false, false); }
    void SetSelected(bool selected);
    // Today keeps a marker of its own while it is not solved, whichever day is selected.
    void SetToday(bool today);
    // A day after today shows but neither a tap nor the keys can choose it.
    void SetClickable(bool on);
    bool IsClickable() const { return clickable; }
    // A day outside the month shown: nothing shows and nothing answers a tap.
    void Hide();
    // The cell shows that day.
    bool Equal(std::chrono::year_month_day date) const;
    std::chrono::year_month_day Date() const;
    bool IsShown() const;
    bool IsSelected() const { return selected; }
    bool IsToday() const { return today; }
    bool HasCrown() const;
    std::string ToString() const;

    platform::Text* uiNumber = nullptr;
    platform::Text* uiSelectedNumber = nullptr;
    platform::Image* uiIconCrown = nullptr;
    platform::Image* uiTodayIcon = nullptr;
    platform::GameObject* uiBefore = nullptr;
    platform::GameObject* uiLayout = nullptr;
    platform::Animator* ani = nullptr;
    int year = 0;
    int month = 0;
    int day = 0;
    std::function<void(platform::GameObject*)> onItemClick;

private:
    void UpdateLook();

    platform::ClickTrigger* trigger = nullptr;
    bool clickable = false;
    bool selected = false;
    bool today = false;
    bool crown = false;
};

}  // namespace TorvelGame
