/*
 * Puts two calendars, one upright and one wide, into a dialog frame and keeps the one for the
 * present orientation active. `Layout` picks and prepares that calendar, and `Refresh` then hands
 * it the data the dialog was opened with.
 */
#include "screens/UIDaily.h"

#include <nlohmann/json.hpp>

#include "app/UDDaily.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "platform/Strings.h"
#include "player/UserLoadData.h"
#include "screens/UIDailyController.h"

namespace TorvelGame {
namespace {

constexpr const char* kDumpMember = "daily";

}  // namespace

UIDaily* UIDaily::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UIDaily", "menu.daily");
    auto* screen = root->AddComponent<UIDaily>();
    platform::GameObject* content = root->Find("Panel/Content");
    screen->itemP = UIDailyController::Create(content, "ItemP", false);
    screen->itemL = UIDailyController::Create(content, "ItemL", true);
    return screen;
}

void UIDaily::Init() {
    UIFloatDialog::Init();
    // The callback holds `this`, so `OnDestroy` has to take it out again. It asks for the calendar
    // when the dump is made and so follows a change of orientation.
    platform::StateDump::Current().SetMember(kDumpMember, [this] {
        nlohmann::json calendar = Current()->Dump();
        calendar["open"] = IsActive();
        calendar["landscape"] = isLandscape;
        return calendar;
    });
}

void UIDaily::OnDestroy() { platform::StateDump::Current().RemoveMember(kDumpMember); }

void UIDaily::Layout() {
    platform::LogInfo(platform::Format("Layout : {0}", isLandscape));
    gameObject().SetActive(false);
    uiPanel->SetLocalPosition(isLandscape ? platform::Vec3{0, 0} : platform::Vec3{4, 35});
    uiPanel->SetSize(isLandscape ? platform::Vec2{1250, 715} : platform::Vec2{660, 1150});
    itemP->gameObject().SetActive(!isLandscape);
    itemL->gameObject().SetActive(isLandscape);
    UIDailyController* calendar = Current();
    // `Setup` does its work once, so a repeated layout adds no second set of cells.
    calendar->Setup();
    calendar->OnPlayCallback = [this] { UIFloatDialog::Close(true); };
    gameObject().SetActive(true);
}

void UIDaily::Refresh() {
    // The pointer form of `any_cast` gives null when `data` holds no UDDaily, which the calendar
    // takes as no award.
    const auto* record = std::any_cast<UDDaily>(&data);
    Current()->Refresh(record);
    if (UserLoadData* streaks = UserLoadData::Instance()) streaks->SetSignStreak();
}

}  // namespace TorvelGame
