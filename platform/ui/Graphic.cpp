#include "platform/ui/Graphic.h"

#include "platform/Scene.h"

namespace platform {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkSceneChanged();
}

void Graphic::SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }

void Graphic::OnEnable() { MarkSceneChanged(); }

void Graphic::OnDisable() { MarkSceneChanged(); }

}  // namespace platform
