/*
 * Shows one day of the calendar as a square with a number or a crown, and reports taps on it. A
 * cell is built once, hidden, and then filled again for each month drawn. The setters store a flag
 * and leave the visible result to `UpdateLook`, which works it out from `crown`, `selected` and
 * `today` together. Whether a day can be tapped is separate from its look and is set by the owner
 * after `Set`.
 */
#include "screens/UIDailyDayItem.h"

#include "app/UIParts.h"
#include "platform/Animator.h"
#include "platform/Strings.h"
#include "platform/ui/ClickTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ResManager.h"

namespace TorvelGame {
namespace {

const platform::Color kInk = platform::Color::Rgb8(92, 70, 44);
// Days after today, which cannot be played yet.
const platform::Color kLaterInk = platform::Color::Rgb8(92, 70, 44).WithAlpha(0.35f);

// The font size is cut to a whole number: a side of 82 gives 34, one of 70 gives 29.
platform::Text* AddNumber(platform::GameObject* parent, const char* name, float side, platform::Color color) {
    platform::Text* number = UIParts::AddLabel(parent, name, {side * 0.8f, side * 0.6f}, {0, 0},
                                               static_cast<int>(side * 0.42f), platform::TextAlign::MiddleCenter);
    number->SetBold(true);
    number->SetColor(color);
    return number;
}

}  // namespace

UIDailyDayItem* UIDailyDayItem::Create(platform::GameObject* parent, float side) {
    using platform::GameObject;
    using platform::Vec3;
    GameObject* root = GameObject::CreateRect("UIDailyDayItem", parent, {side, side});
    auto* cell = root->AddComponent<UIDailyDayItem>();

    // All visible parts hang under this object, so `Hide` can turn them off while the root stays
    // active. The clip's path "Layout/Crown" starts from the root and depends on the name.
    cell->uiLayout = GameObject::CreateRect("Layout", root, {side, side});
    // The whole square answers a tap, on whichever look it shows.
    cell->uiLayout->AddComponent<platform::Graphic>();
    cell->trigger = cell->uiLayout->AddComponent<platform::ClickTrigger>();
    // `onItemClick` is read at the time of the tap, so the owner can set it after the cell is
    // made.
    cell->trigger->onClick().Add([cell] {
        if (cell->onItemClick) cell->onItemClick(&cell->gameObject());
    });
    const float inset = side * 0.06f;
    cell->uiBefore =
        &UIParts::AddPicture(cell->uiLayout, "Before", "day_cell", {side - inset, side - inset})->gameObject();
    cell->uiTodayIcon =
        UIParts::AddPicture(cell->uiLayout, "Marker", "day_cell_selected", {side - inset, side - inset});
    cell->uiNumber = AddNumber(cell->uiLayout, "Number", side, kInk);
    cell->uiSelectedNumber = AddNumber(cell->uiLayout, "SelectedNumber", side, platform::Color::White());
    cell->uiIconCrown = UIParts::AddPicture(cell->uiLayout, "Crown", "crown", {side * 0.72f, side * 0.6f});

    cell->ani = root->AddComponent<platform::Animator>();
    cell->ani->AddClip(platform::AnimationClip(CROWN_CLIP, 0.6)
                           .Track("Layout/Crown", platform::AnimatedProperty::Scale,
                                  {{0, Vec3{0, 0, 1}, platform::Ease::OutBack},
                                   {0.4, Vec3{1.25f, 1.25f, 1}, platform::Ease::InOutSine},
                                   {0.6, Vec3{1, 1, 1}}})
                           .Track("Layout/Crown", platform::AnimatedProperty::Alpha, {{0, 0.f}, {0.2, 1.f}}));
    cell->Hide();
    return cell;
}

// Clears `today`, so a mark from the month drawn before does not stay. It leaves the tap setting
// alone, and `playable` here affects only the look.
void UIDailyDayItem::Set(int y, int m, int d, bool withCrown, bool isSelected, bool playable) {
    year = y;
    month = m;
    day = d;
    uiLayout->SetActive(true);
    uiNumber->SetText(std::to_string(day));
    uiSelectedNumber->SetText(std::to_string(day));
    uiNumber->SetColor(playable ? kInk : kLaterInk);
    uiBefore->SetActive(playable);
    crown = withCrown;
    selected = isSelected;
    today = false;
    UpdateLook();
}

// The look is updated first, so the crown is active by the time its clip starts.
void UIDailyDayItem::ShowCrown(bool show, bool animate) {
    crown = show;
    UpdateLook();
    if (show && animate) {
        ani->Play(CROWN_CLIP);
    } else {
        // A clip cut short could leave the crown small or faint, so its full size and opacity are
        // restored.
        ani->Stop();
        uiIconCrown->gameObject().SetLocalScale({1, 1, 1});
        uiIconCrown->SetAlpha(1);
    }
}

void UIDailyDayItem::SetSelected(bool on) {
    selected = on;
    UpdateLook();
}

void UIDailyDayItem::SetToday(bool on) {
    today = on;
    UpdateLook();
}

void UIDailyDayItem::SetClickable(bool on) {
    clickable = on;
    trigger->SetEnabled(on);
}

// The date and the crown flag are kept, which is why `Equal` also asks whether the cell is shown.
void UIDailyDayItem::Hide() {
    uiLayout->SetActive(false);
    SetClickable(false);
    selected = false;
    today = false;
}

// A crown takes the place of both numbers, so a solved day that is selected shows the filled
// square with the crown. Being selected outranks being today.
void UIDailyDayItem::UpdateLook() {
    uiTodayIcon->gameObject().SetActive(selected || today);
    // Selected: a filled square; today alone: a ring round the day.
    uiTodayIcon->SetSprite(ResManager::LoadUISprite(selected ? "day_cell_selected" : "day_cell_today"));
    uiIconCrown->gameObject().SetActive(crown);
    uiNumber->gameObject().SetActive(!crown && !selected);
    uiSelectedNumber->gameObject().SetActive(!crown && selected);
}

bool UIDailyDayItem::Equal(std::chrono::year_month_day date) const { return IsShown() && Date() == date; }

std::chrono::year_month_day UIDailyDayItem::Date() const {
    return std::chrono::year{year} / std::chrono::month(static_cast<unsigned>(month)) /
           std::chrono::day(static_cast<unsigned>(day));
}

// Tests the cell's own switches and not its parents, so the answer is the same while the whole
// calendar is inactive.
bool UIDailyDayItem::IsShown() const { return gameObject().activeSelf() && uiLayout->activeSelf(); }

bool UIDailyDayItem::HasCrown() const { return crown; }

std::string UIDailyDayItem::ToString() const {
    return platform::Format("[UIDailyDayItem] {0}-{1}-{2}", year, month, day);
}

}  // namespace TorvelGame
