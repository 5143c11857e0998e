/*
 * Builds one selectable row of a list and reports its mode through selectedCallback when tapped. A
 * tap does not change the marks; the owner does that by calling SetSelected.
 */
#include "screens/UIDifficultyItem.h"

#include "app/UIParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"

namespace TorvelGame {

UIDifficultyItem* UIDifficultyItem::Create(platform::GameObject* parent, GameSelected mode) {
    platform::GameObject* row = platform::GameObject::CreateRect("UIDifficultyItem", parent, {WIDTH, HEIGHT});
    const UIParts::ChoiceRow parts = UIParts::AddChoiceRow(*row, 48);
    auto* item = row->AddComponent<UIDifficultyItem>();
    item->id = mode;
    item->titleText = parts.title;
    item->selectedImage = parts.selected;
    item->unSelectedImage = parts.unSelected;
    item->selectedButton = parts.button;
    // The callback and the id are read at the tap, so the owner may set selectedCallback after
    // Create; until then a tap does nothing.
    item->selectedButton->onClick().Add([item] {
        if (item->selectedCallback) item->selectedCallback(item->id);
    });
    return item;
}

void UIDifficultyItem::UpdateTitle() {
    // A mode without a title gives an empty line.
    titleText->SetText(I18NManager::Instance().GetSuitTitleByGameSelected(id).value_or(""));
}

// Keeps exactly one of the two marks active, and touches no other row.
void UIDifficultyItem::SetSelected(bool isSelected) {
    selected = isSelected;
    selectedImage->gameObject().SetActive(isSelected);
    unSelectedImage->gameObject().SetActive(!isSelected);
}

}  // namespace TorvelGame
