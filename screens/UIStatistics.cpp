#include "screens/UIStatistics.h"

#include <algorithm>
#include <vector>

#include "app/UIMessageBox.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/AnalyticsSink.h"
#include "player/PlayerManager.h"
#include "screens/UIStatisticsItem.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"

namespace TorvelGame {

namespace {

constexpr float kButtonHeight = 84;
constexpr float kGap = 12;

}  // namespace

UIStatistics* UIStatistics::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UIStatistics", "start.statistics");
    auto* screen = root->AddComponent<UIStatistics>();
    platform::GameObject* content = root->Find("Panel/Content");

    // The grid fills the content above the reset button.
    screen->gridTrans = platform::GameObject::CreateRect("Grid", content, {});
    screen->gridTrans->SetRect({{0, -(kButtonHeight + kGap)}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    screen->gridTrans->SetLocalPosition({0, (kButtonHeight + kGap) / 2});

    platform::GameObject* reset = platform::GameObject::CreateRect("ResetButton", content, {});
    reset->SetRect({{260, kButtonHeight}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}});
    reset->AddComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite("button_orange"));
    screen->resetButton = reset->AddComponent<platform::Button>();
    platform::GameObject* label = platform::GameObject::CreateRect("Text", reset, {230, kButtonHeight - 16});
    label->SetLocalPosition({0, 3});
    auto* text = label->AddComponent<platform::Text>();
    text->SetFontSize(32);
    text->SetBold(true);
    text->SetBestFit(true);
    text->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(*text, "statistics.reset");
    return screen;
}

void UIStatistics::Init() {
    UIFloatDialog::Init();
    statistics = &PlayerManager::Instance().GetStatistics();
    resetButton->onClick().Add([this] { OnResetClicked(); });
}

void UIStatistics::Layout() {
    UIFloatDialog::Layout();
    ArrangeItems();
}

void UIStatistics::BeforeShow() { platform::Runtime::Current().routines().Start(LoadItems(), &gameObject()); }

void UIStatistics::OnResetClicked() {
    AnalyticsSink::Current().LogEvent("Setting_Statistics_Reset", "");
    UIMessageBox::Show(UIMessageBoxStyle::YN, I18NManager::Instance().Localize("statistice.resetConfirm"),
                       [this] { ResetStatistics(); }, {}, true);
}

void UIStatistics::ResetStatistics() {
    statistics->Reset();
    platform::Runtime::Current().routines().Start(LoadItems(), &gameObject());
}

platform::Routine UIStatistics::LoadItems() {
    while (gridTrans->childCount() > 0) platform::GameObject::DestroyImmediate(gridTrans->GetChild(0));
    for (int difficulty : DIFFICULTY_ORDER) {
        UIStatisticsItem* item = UIStatisticsItem::Create(gridTrans);
        item->gameObject().SetActive(true);
        item->gameObject().SetName(std::to_string(difficulty));
        item->SetStatistics(statistics->GetSuitStatistics(difficulty));
    }
    ArrangeItems();
    co_await platform::NextFrame{};
}

void UIStatistics::ArrangeItems() {
    const int count = gridTrans->childCount();
    if (count == 0) return;
    for (int i = 0; i < count; ++i) gridTrans->GetChild(i)->GetComponent<UIStatisticsItem>()->SetLandscape(isLandscape);
    const platform::Vec2 area = gridTrans->RectSize();
    const platform::Vec2 card = gridTrans->GetChild(0)->RectSize();
    const float cellWidth = card.x + kGap, cellHeight = card.y + kGap;
    int bestColumns = 1;
    float bestScale = 0;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const float scale = std::min({1.0f, area.x / (columns * cellWidth), area.y / (rows * cellHeight)});
        if (scale > bestScale) {
            bestScale = scale;
            bestColumns = columns;
        }
    }
    const int rows = (count + bestColumns - 1) / bestColumns;
    for (int i = 0; i < count; ++i) {
        const int column = i % bestColumns, row = i / bestColumns;
        const float x = (column - (bestColumns - 1) / 2.0f) * cellWidth * bestScale;
        const float y = ((rows - 1) / 2.0f - row) * cellHeight * bestScale;
        platform::GameObject* card = gridTrans->GetChild(i);
        card->SetLocalPosition({x, y});
        card->SetLocalScale({bestScale, bestScale, 1});
    }
}

}  // namespace TorvelGame
