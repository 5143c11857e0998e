// Placeholder bodies for services under construction; each moves to its own file when written.
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace platform {
Resources::Resources(const Folders&) {}
Renderer::Renderer(const Runtime::Options&) {}
void Renderer::DrawIfChanged(Scene&) {}
// Reports failure every time, as no file is written.
bool Renderer::SaveScreenshot(const std::string&) { return false; }
void Graphic::SetColor(Color c) { color_ = c; }
void Graphic::SetAlpha(float a) { color_.a = a; }
void Graphic::OnEnable() {}
void Graphic::OnDisable() {}
void CanvasGroup::SetAlpha(float a) { alpha_ = a; }
void Text::SetText(std::string text) { text_ = std::move(text); }
void Text::SetFontSize(int size) { fontSize_ = size; }
void Text::SetBold(bool bold) { bold_ = bold; }
// The canvas rectangle (reference pixels, origin at its centre, y up) fitted into the window and centred.
Vec2 Canvas::referenceResolution() const { return gameObject().RectSize(); }
// The canvas stores no size of its own: the reference resolution is its game object's rectangle,
// so resizing that object changes the scale as well.
void Canvas::SetReferenceResolution(Vec2 size) { gameObject().SetSize(size); }
void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }
// Reference units per window pixel, so converting to the screen divides by it. The larger ratio
// wins so that the whole canvas fits: 1920x1080 in a 960x720 window gives max(2, 1.5) = 2, a
// 960x540 picture with 90 pixels free above and below.
float Canvas::ScaleFactor() const {
    auto& o = Runtime::Current().options();
    Vec2 ref = referenceResolution();
    return std::max(ref.x / o.width, ref.y / o.height);
}
// Moves the origin from the canvas centre to the window's top left and flips y. In that example
// local (0, 540) lands at (480, 90).
Vec2 Canvas::WorldToScreen(Vec2 world) const {
    auto& o = Runtime::Current().options();
    Vec2 local = gameObject().WorldToLocal().Apply(world);
    float s = ScaleFactor();
    return {o.width / 2.f + local.x / s, o.height / 2.f - local.y / s};
}
// Exact reverse of WorldToScreen; the two must change together.
Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    auto& o = Runtime::Current().options();
    float s = ScaleFactor();
    return gameObject().LocalToWorld().Apply({(screen.x - o.width / 2.f) * s, (o.height / 2.f - screen.y) * s});
}
Rect Canvas::ScreenRect(const GameObject& object) const {
    Vec2 corners[4];
    object.WorldCorners(corners);
    // Both bounds start from a real corner, because starting from zero would stretch the box to
    // the window's origin. Taking all four corners gives the upright box around a rotated object.
    Vec2 lo = WorldToScreen(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = WorldToScreen(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace platform
