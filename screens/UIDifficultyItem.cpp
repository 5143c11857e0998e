#include "screens/UIDifficultyItem.h"

#include "app/UIParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"

namespace TorvelGame {

namespace {

constexpr platform::Vec2 kMarkSize{48, 48};

}  // namespace

UIDifficultyItem* UIDifficultyItem::Create(platform::GameObject* parent, GameSelected mode) {
    platform::GameObject* row = platform::GameObject::CreateRect("UIDifficultyItem", parent, {WIDTH, HEIGHT});
    auto* background = row->AddComponent<platform::Image>();
    background->SetSprite(ResManager::LoadUISprite("row_bg"));
    background->SetSliceBorder(14);
    auto* item = row->AddComponent<UIDifficultyItem>();
    item->id = mode;
    item->selectedButton = row->AddComponent<platform::Button>();
    item->selectedButton->onClick().Add([item] {
        if (item->selectedCallback) item->selectedCallback(item->id);
    });

    item->titleText =
        UIParts::AddLabel(row, "Title", {WIDTH - 140, HEIGHT}, {-40, 0}, 30, platform::TextAlign::MiddleLeft);
    item->titleText->SetColor({0.20f, 0.22f, 0.24f, 1});

    const platform::Vec3 markAt{WIDTH / 2 - kMarkSize.x, 0};
    item->selectedImage = UIParts::AddPicture(row, "Selected", "radio_on", kMarkSize, markAt);
    item->unSelectedImage = UIParts::AddPicture(row, "UnSelected", "radio_off", kMarkSize, markAt);
    item->SetSelected(false);
    return item;
}

void UIDifficultyItem::UpdateTitle() {
    titleText->SetText(I18NManager::Instance().GetSuitTitleByGameSelected(id).value_or(""));
}

void UIDifficultyItem::SetSelected(bool isSelected) {
    selected = isSelected;
    selectedImage->gameObject().SetActive(isSelected);
    unSelectedImage->gameObject().SetActive(!isSelected);
}

}  // namespace TorvelGame
