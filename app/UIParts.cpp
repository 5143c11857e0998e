#include "app/UIParts.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlainControls.h"
#include "services/ResManager.h"

namespace TorvelGame {

platform::Image* UIParts::AddPicture(platform::GameObject* parent, const char* name, const char* sprite,
                                     platform::Vec2 size, platform::Vec3 at, std::string_view folder) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition(at);
    auto* image = object->AddComponent<platform::Image>();
    image->SetSprite(ResManager::LoadAtlasSprite(folder, sprite));
    image->SetRaycastTarget(false);
    return image;
}

platform::Text* UIParts::AddLabel(platform::GameObject* parent, const char* name, platform::Vec2 size,
                                  platform::Vec3 at, int fontSize, platform::TextAlign align) {
    platform::Text* text = platform::PlainControls::AddLabel(parent, name, "", size, at, fontSize);
    text->SetAlignment(align);
    return text;
}

}  // namespace TorvelGame
