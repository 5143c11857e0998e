/*
 * Shows the statistics cards in a grid above a reset button. Init must run before the cards load,
 * since it fetches the player's statistics that LoadItems reads. Opening the screen and confirming
 * a reset both start LoadItems, which replaces the cards, while a layout change only reshapes the
 * ones that exist.
 */
#include "screens/UIStatistics.h"

#include "app/UIMessageBox.h"
#include "app/UIParts.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "player/AnalyticsKey.h"
#include "player/AnalyticsSink.h"
#include "player/PlayerManager.h"
#include "screens/UIStatisticsItem.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"

namespace TorvelGame {

namespace {

constexpr float kGap = 12;

}  // namespace

UIStatistics* UIStatistics::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UIStatistics", "start.statistics");
    auto* screen = root->AddComponent<UIStatistics>();
    platform::GameObject* content = root->Find("Panel/Content");

    screen->gridTrans = UIParts::AddGridAbovePanelButton(content, kGap);
    screen->resetButton =
        UIParts::AddPanelButton(content, "ResetButton", "button_orange", LocalizationKey::STATISTICS_RESET);
    return screen;
}

void UIStatistics::Init() {
    UIFloatDialog::Init();
    statistics = &PlayerManager::Instance().GetStatistics();
    resetButton->onClick().Add([this] { OnResetClicked(); });
}

// May run before any card exists; the loop in ArrangeItems then has nothing to do.
void UIStatistics::Layout() {
    UIFloatDialog::Layout();
    ArrangeItems();
}

void UIStatistics::BeforeShow() { platform::Runtime::Current().routines().Start(LoadItems(), &gameObject()); }

void UIStatistics::OnResetClicked() {
    // Logged on the press, so it also counts players who then decline.
    AnalyticsSink::Current().LogEvent(AnalyticsKey::Statistics_Reset);
    UIMessageBox::Show(UIMessageBoxStyle::YN, I18NManager::Instance().Localize("statistice.resetConfirm"),
                       [this] { ResetStatistics(); }, {}, true);
}

void UIStatistics::ResetStatistics() {
    statistics->Reset();
    platform::Runtime::Current().routines().Start(LoadItems(), &gameObject());
}

// The old cards must go at once: the loop ends only when the child count reaches zero, so a
// delayed destroy would keep it spinning.
platform::Routine UIStatistics::LoadItems() {
    while (gridTrans->childCount() > 0) platform::GameObject::DestroyImmediate(gridTrans->GetChild(0));
    for (int difficulty : DIFFICULTY_ORDER) {
        UIStatisticsItem* item = UIStatisticsItem::Create(gridTrans);
        item->gameObject().SetActive(true);
        // The card is named after its difficulty number, such as "10".
        item->gameObject().SetName(std::to_string(difficulty));
        item->SetStatistics(statistics->GetSuitStatistics(difficulty));
    }
    ArrangeItems();
    // The co_await is also what makes this function a coroutine.
    co_await platform::NextFrame{};
}

// Expects nothing but cards in the grid, as the component is used unchecked. The cards take their
// new size first, because the grid is arranged from it.
void UIStatistics::ArrangeItems() {
    for (int i = 0; i < gridTrans->childCount(); ++i)
        gridTrans->GetChild(i)->GetComponent<UIStatisticsItem>()->SetLandscape(isLandscape);
    UIParts::ArrangeGrid(*gridTrans, kGap);
}

}  // namespace TorvelGame
