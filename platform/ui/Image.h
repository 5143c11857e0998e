#pragma once

#include "platform/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

// Draws a sprite stretched over its object's rectangle, tinted by the colour. Without a sprite it draws a
// plain rectangle of the colour (with alpha 0 it is an invisible raycast target).
class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    // Sizes the object's rectangle to the sprite's pixel size.
    void SetNativeSize();
    // A frame's corners and edges, in the sprite's designed pixels, that keep their size when the image is
    // stretched (only the middle stretches); 0 stretches the whole sprite.
    float sliceBorder() const { return sliceBorder_; }
    void SetSliceBorder(float border);

private:
    SpritePtr sprite_;
    float sliceBorder_ = 0;
};

}  // namespace platform
