/*
 * Builds simple interface objects from a rectangle plus an Image, Text or Button component. Each
 * call creates a new object under the given parent, and AddButton uses AddLabel for its caption.
 */
#include "platform/ui/PlainControls.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

GameObject* PlainControls::AddBackdrop(GameObject* parent, const std::string& name, Color color) {
    GameObject* backdrop = GameObject::CreateRect(name, parent, {0, 0});
    // The anchors span the parent, so the backdrop follows its size and needs none of its own at
    // creation.
    backdrop->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    backdrop->AddComponent<Image>()->SetColor(color);
    return backdrop;
}

GameObject* PlainControls::AddPanel(GameObject* parent, const std::string& name, Vec2 size, Color color) {
    GameObject* panel = GameObject::CreateRect(name, parent, size);
    panel->AddComponent<Image>()->SetColor(color);
    return panel;
}

Text* PlainControls::AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec3 at,
                              int fontSize) {
    GameObject* object = GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition(at);
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    // With best fit on, the font size given is an upper bound.
    label->SetBestFit(true);
    label->SetRaycastTarget(false);
    return label;
}

Button* PlainControls::AddButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 size,
                                 Vec3 at, Color color, int fontSize) {
    GameObject* object = GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition(at);
    object->AddComponent<Image>()->SetColor(color);
    auto* button = object->AddComponent<Button>();
    // The label leaves 8 units free at each side and 4 above and below: a 200 by 60 button gets a
    // 184 by 52 label.
    AddLabel(object, "Label", label, {size.x - 16, size.y - 8}, {}, fontSize)->SetBold(true);
    return button;
}

}  // namespace platform
