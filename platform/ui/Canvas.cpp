/*
 * Maps scene coordinates to window pixels and tells the renderer's side when something drawn has
 * changed. The conversions share one matrix, built from the outermost enabled canvas, the current
 * output size and a uniform scale, so they agree with each other at any window size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// The drawing surface in pixels; without a renderer, the size it would have.
Vec2 OutputSize() {
    Runtime& runtime = Runtime::Current();
    if (Renderer* renderer = runtime.renderer()) return renderer->OutputSize();
    return {static_cast<float>(runtime.options().width), static_cast<float>(runtime.options().height)};
}

}  // namespace

Vec2 Canvas::referenceResolution() const { return gameObject().RectSize(); }

void Canvas::SetReferenceResolution(Vec2 size) { gameObject().SetSize(size); }

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    MarkChanged();
    MarkSceneStructureChanged();
}

void Canvas::OnEnable() { MarkChanged(); }

void Canvas::OnDisable() { MarkChanged(); }

// The walk goes on to the top instead of stopping at the first match, so the last enabled canvas
// found wins. Disabled ancestors are passed over; with none enabled above, the result is this
// canvas.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return *root;
}

float Canvas::ScaleFactor() const {
    Vec2 reference = rootCanvas().referenceResolution();
    Vec2 output = OutputSize();
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // The smaller ratio makes the whole reference area fit. For 1080x1920 in a 1080x2400 window
    // the ratios are 1 and 1.25, so the scale is 1 and 240 pixels stay free above and below.
    return std::min(output.x / reference.x, output.y / reference.y);
}

Affine Canvas::WorldToScreenMatrix() const {
    const Canvas& root = rootCanvas();
    float s = ScaleFactor();
    Vec2 output = OutputSize();
    Vec2 centre = root.gameObject().LocalRect().Center();
    // Reference pixels around the canvas centre, y up -> window pixels around the window centre, y down.
    Affine toScreen{s, 0, 0, -s, output.x / 2 - centre.x * s, output.y / 2 + centre.y * s};
    // Applied right to left: world to root-local, then to pixels. In that same window, with the
    // rectangle centred on zero, local (0, 960) lands at (540, 1200 - 960) = (540, 240).
    return toScreen * root.gameObject().WorldToLocal();
}

Vec2 Canvas::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Canvas::ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Rect Canvas::ScreenRect(const GameObject& object) const {
    Vec2 corners[4];
    object.WorldCorners(corners);
    Affine m = WorldToScreenMatrix();
    // Starting from a real corner avoids sentinel values; all corners are compared because
    // rotation and the y flip change which one is lowest.
    Vec2 lo = m.Apply(corners[0]), hi = lo;
    for (Vec2 corner : corners) {
        Vec2 p = m.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void CanvasGroup::SetAlpha(float a) {
    if (a == alpha_) return;
    alpha_ = a;
    MarkChanged();
}

}  // namespace platform
