#include "screens/UIModelSelect.h"

#include "app/services/SettingManager.h"
#include "platform/Log.h"
#include "screens/UIDifficultyItem.h"

namespace TorvelGame {

namespace {

constexpr float kRowGap = 14;

}  // namespace

UIModelSelect* UIModelSelect::Create(platform::GameObject* parent) {
    const float rowPitch = UIDifficultyItem::HEIGHT + kRowGap;
    const int count = static_cast<int>(std::size(MODES));
    platform::GameObject* root =
        platform::GameObject::CreateRect("UIModelSelectContent", parent, {UIDifficultyItem::WIDTH, count * rowPitch});
    auto* picker = root->AddComponent<UIModelSelect>();
    for (int i = 0; i < count; ++i) {
        UIDifficultyItem* row = UIDifficultyItem::Create(root, MODES[i]);
        row->gameObject().SetLocalPosition({0, ((count - 1) / 2.0f - i) * rowPitch});
        row->selectedCallback = [picker](GameSelected id) { picker->OnGameSelected(id); };
        picker->difficultyItems.push_back(row);
    }
    return picker;
}

void UIModelSelect::Refresh(std::function<void()> onHide) {
    hideCallback = std::move(onHide);
    const GameSelected selected = SettingManager::Instance().GetGameSelected();
    platform::LogDebug("Refresh!! gameSelected : " + std::to_string(static_cast<int>(selected)));
    SetGameSelected(selected);
}

void UIModelSelect::SetGameSelected(GameSelected id) {
    platform::LogDebug("SetDifficulty : " + std::to_string(static_cast<int>(id)));
    for (UIDifficultyItem* row : difficultyItems) {
        platform::LogDebug("item : " + std::to_string(static_cast<int>(row->id)));
        row->SetSelected(row->id == id);
        if (row->id == id) SettingManager::Instance().SetGameSelected(id);
    }
}

bool UIModelSelect::OnGameSelected(GameSelected id) {
    platform::LogDebug("OnGameSelected : " + std::to_string(static_cast<int>(id)));
    const bool changed = id != SettingManager::Instance().GetGameSelected();
    if (changed) SetGameSelected(id);
    if (hideCallback) hideCallback();
    return changed;
}

}  // namespace TorvelGame
