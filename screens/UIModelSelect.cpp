/*
 * Offers one row per entry of MODES and writes the picked mode to the settings at once. The marks
 * and the stored mode change together in SetGameSelected, which both Refresh and a pick go
 * through. The opener's callback is taken from the dialog's data on Refresh and runs after the
 * mode is stored but before the picker closes, so that it reads the new mode.
 */
#include "screens/UIModelSelect.h"

#include <algorithm>

#include "app/UIToast.h"
#include "platform/Log.h"
#include "screens/UIDifficultyItem.h"
#include "services/I18NManager.h"
#include "services/SettingManager.h"

namespace TorvelGame {

namespace {

constexpr float kRowGap = 14;
// Rows spread over the panel's height up to this pitch, so that the portrait panel is not left half empty.
constexpr float kLargestRowPitch = 150;

}  // namespace

UIModelSelect* UIModelSelect::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UIModelSelect", "option.mode");
    auto* picker = root->AddComponent<UIModelSelect>();
    platform::GameObject* content = root->Find("Panel/Content");
    for (GameSelected mode : MODES) picker->difficultyItems.push_back(UIDifficultyItem::Create(content, mode));
    return picker;
}

void UIModelSelect::Init() {
    UIFloatDialog::Init();
    for (UIDifficultyItem* row : difficultyItems)
        row->selectedCallback = [this](GameSelected id) { OnGameSelected(id); };
}

void UIModelSelect::Layout() {
    UIFloatDialog::Layout();
    if (difficultyItems.empty()) return;
    const float height = difficultyItems.front()->gameObject().parent()->RectSize().y;
    const int count = static_cast<int>(difficultyItems.size());
    // With five rows a height of 600 gives a pitch of 120; a height of 1000 would give 200 and is
    // held to 150, which puts the rows at 300, 150, 0, -150 and -300. The lower bound keeps 14
    // between rows. std::clamp needs it to be no greater than the upper one, so HEIGHT may be at
    // most 136 here.
    const float pitch = std::clamp(height / count, UIDifficultyItem::HEIGHT + kRowGap, kLargestRowPitch);
    for (int i = 0; i < count; ++i)
        difficultyItems[i]->gameObject().SetLocalPosition({0, ((count - 1) / 2.0f - i) * pitch});
}

void UIModelSelect::BeforeShow() {
    const GameSelected stored = SettingManager::Instance().GetGameSelected();
    for (UIDifficultyItem* row : difficultyItems) {
        row->UpdateTitle();
        row->SetSelected(row->id == stored);
    }
}

void UIModelSelect::Refresh() {
    // The pointer form of any_cast gives null for empty data or another type, which also clears a
    // callback left from an earlier opening.
    const auto* onHide = std::any_cast<std::function<void()>>(&data);
    hideCallback = onHide ? *onHide : nullptr;
    const GameSelected selected = SettingManager::Instance().GetGameSelected();
    platform::LogDebug("Refresh!! gameSelected : " + std::to_string(static_cast<int>(selected)));
    SetGameSelected(selected);
}

void UIModelSelect::SetGameSelected(GameSelected id) {
    platform::LogDebug("SetDifficulty : " + std::to_string(static_cast<int>(id)));
    for (UIDifficultyItem* row : difficultyItems) {
        platform::LogDebug("item : " + std::to_string(static_cast<int>(row->id)));
        row->SetSelected(row->id == id);
        // Storing inside the loop means that an id without a row clears the marks but is not
        // stored.
        if (row->id == id) SettingManager::Instance().SetGameSelected(id);
    }
}

void UIModelSelect::OnGameSelected(GameSelected id) {
    platform::LogDebug("OnGameSelected : " + std::to_string(static_cast<int>(id)));
    // The comparison has to come before SetGameSelected, which overwrites the stored mode. Picking
    // the stored mode again shows no toast but still runs the callback and closes.
    if (id != SettingManager::Instance().GetGameSelected()) {
        SetGameSelected(id);
        const std::string tip = I18NManager::Instance().Localize("option.suitTip");
        if (!tip.empty()) UIToast::Show(tip);
    }
    if (hideCallback) hideCallback();
    Close(true);
}

}  // namespace TorvelGame
