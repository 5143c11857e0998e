#include "app/DeferredSprite.h"

#include "platform/ui/Image.h"

namespace TorvelGame {

void DeferredSprite::Show(std::function<platform::SpritePtr()> load) {
    load_ = std::move(load);
    // The picture of the last way of finding it goes.
    if (auto* image = gameObject().GetComponent<platform::Image>()) image->SetSprite(nullptr);
    if (gameObject().activeInHierarchy()) Load();
}

void DeferredSprite::OnEnable() { Load(); }

void DeferredSprite::Load() {
    auto* image = gameObject().GetComponent<platform::Image>();
    // A picture loaded ahead of showing is kept.
    if (image && load_ && !image->sprite()) image->SetSprite(load_());
}

void DeferredSprite::OnDisable() {
    if (auto* image = gameObject().GetComponent<platform::Image>()) image->SetSprite(nullptr);
}

}  // namespace TorvelGame
