/*
 * Changes to the sprite or slice border mark the scene changed; setting an equal value does
 * nothing.
 */
#include "platform/ui/Image.h"

#include "platform/Scene.h"

namespace platform {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    MarkChanged();
}

void Image::SetSliceBorder(float border) {
    if (border == sliceBorder_) return;
    sliceBorder_ = border;
    MarkChanged();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // A region 200 wide at 2 pixels per unit gives 100.
    gameObject().SetSize({sprite_->region.w / sprite_->pixelsPerUnit, sprite_->region.h / sprite_->pixelsPerUnit});
}

}  // namespace platform
