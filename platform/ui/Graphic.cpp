/*
 * Marks the scene changed when a graphic's colour really differs, or when it is enabled or
 * disabled.
 */
#include "platform/ui/Graphic.h"

#include "platform/Scene.h"

namespace platform {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkChanged();
}

void Graphic::SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }

void Graphic::OnEnable() { MarkChanged(); }

void Graphic::OnDisable() { MarkChanged(); }

}  // namespace platform
