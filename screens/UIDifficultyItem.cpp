#include "screens/UIDifficultyItem.h"

#include "app/services/I18NManager.h"
#include "app/services/ResManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TorvelGame {

namespace {

platform::Image* AddMark(platform::GameObject* row, const char* name, const char* sprite) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, row, {48, 48});
    object->SetLocalPosition({UIDifficultyItem::WIDTH / 2 - 48, 0});
    auto* image = object->AddComponent<platform::Image>();
    image->SetSprite(ResManager::LoadUISprite(sprite));
    image->SetRaycastTarget(false);
    return image;
}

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

    platform::GameObject* title = platform::GameObject::CreateRect("Title", row, {WIDTH - 140, HEIGHT});
    title->SetLocalPosition({-40, 0});
    item->titleText = title->AddComponent<platform::Text>();
    item->titleText->SetAlignment(platform::TextAlign::MiddleLeft);
    item->titleText->SetFontSize(30);
    item->titleText->SetColor({0.20f, 0.22f, 0.24f, 1});
    item->titleText->SetBestFit(true);
    item->titleText->SetRaycastTarget(false);

    item->selectedImage = AddMark(row, "Selected", "radio_on");
    item->unSelectedImage = AddMark(row, "UnSelected", "radio_off");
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
