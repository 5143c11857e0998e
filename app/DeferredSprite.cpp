#include "app/DeferredSprite.h"

#include "platform/ui/Image.h"

namespace TorvelGame {

void DeferredSprite::Show(std::function<platform::SpritePtr()> load) {
    load_ = std::move(load);
    if (gameObject().activeInHierarchy()) OnEnable();
}

void DeferredSprite::OnEnable() {
    auto* image = gameObject().GetComponent<platform::Image>();
    if (image && load_) image->SetSprite(load_());
}

void DeferredSprite::OnDisable() {
    if (auto* image = gameObject().GetComponent<platform::Image>()) image->SetSprite(nullptr);
}

}  // namespace TorvelGame
