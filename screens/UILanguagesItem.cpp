/*
 * Builds a row from the shared choice-row parts and forwards its click to whoever set
 * selectedCallback. The row does not mark itself on a tap; the owner does that through
 * SetSelected.
 */
#include "screens/UILanguagesItem.h"

#include "app/UIParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TorvelGame {

UILanguagesItem* UILanguagesItem::Create(platform::GameObject* parent) {
    platform::GameObject* row = platform::GameObject::CreateRect("UILanguagesItem", parent, SIZE);
    const UIParts::ChoiceRow parts = UIParts::AddChoiceRow(*row, 44);
    auto* item = row->AddComponent<UILanguagesItem>();
    item->titleText = parts.title;
    item->selectedImage = parts.selected;
    item->unSelectedImage = parts.unSelected;
    parts.button->onClick().Add([item] {
        // Both fields are read at the tap, not here, because UILanguages fills them in after
        // Create has returned.
        if (item->selectedCallback) item->selectedCallback(item->id);
    });
    return item;
}

void UILanguagesItem::SetSelected(bool isSelected) {
    selected = isSelected;
    selectedImage->gameObject().SetActive(isSelected);
    unSelectedImage->gameObject().SetActive(!isSelected);
}

}  // namespace TorvelGame
