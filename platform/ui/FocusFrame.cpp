/*
 * Builds a frame of four thin images and fits it around other objects. Surround does the measuring
 * and placing; Follow remembers a target and lets LateUpdate call Surround again each frame, after
 * ordinary updates have moved things. The target is held weakly, so following does not keep it
 * alive.
 */
#include "platform/ui/FocusFrame.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Image.h"

namespace platform {

FocusFrame* FocusFrame::Create(GameObject* parent, const std::string& name, Color color, float thickness) {
    GameObject* frame = GameObject::CreateRect(name, parent, {0, 0});
    struct Edge {
        const char* name;
        RectLayout rect;
    };
    // Each bar is anchored to both ends of its side and has a fixed thickness, so resizing the
    // frame stretches the bars without touching them.
    const Edge edges[] = {
        {"Top", {{0, thickness}, {0, 1}, {1, 1}, {0.5f, 1}}},
        {"Bottom", {{0, thickness}, {0, 0}, {1, 0}, {0.5f, 0}}},
        {"Left", {{thickness, 0}, {0, 0}, {0, 1}, {0, 0.5f}}},
        {"Right", {{thickness, 0}, {1, 0}, {1, 1}, {1, 0.5f}}},
    };
    for (const Edge& edge : edges) {
        GameObject* bar = GameObject::CreateRect(edge.name, frame, {0, 0});
        bar->SetRect(edge.rect);
        auto* image = bar->AddComponent<Image>();
        image->SetColor(color);
        // Image colours would otherwise take pointer events meant for the control underneath.
        image->SetRaycastTarget(false);
    }
    // Stays hidden until Surround has given it a size and place.
    frame->SetActive(false);
    return frame->AddComponent<FocusFrame>();
}

void FocusFrame::Surround(const std::vector<const GameObject*>& targets, float margin) {
    GameObject& frame = gameObject();
    GameObject* parent = frame.parent();
    if (targets.empty() || !parent) return Hide();
    const Affine toParent = parent->WorldToLocal();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first corner replace both bounds without a special case.
    Vec2 low{kInf, kInf}, high{-kInf, -kInf};
    for (const GameObject* target : targets) {
        Vec2 corners[4];
        target->WorldCorners(corners);
        for (Vec2 corner : corners) {
            const Vec2 p = toParent.Apply(corner);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    // The margin counts on both sides: corners from 100 to 300 with margin 8 give a width of 216.
    // The centre is unaffected by it.
    const Vec2 size{high.x - low.x + 2 * margin, high.y - low.y + 2 * margin};
    // Only a change marks the scene changed, so an outline standing still costs the renderer nothing.
    if (frame.rect().size.x != size.x || frame.rect().size.y != size.y) frame.SetSize(size);
    // The bounds are in the parent's space, while the position compared and set below is in world
    // space.
    const Vec2 centre = parent->LocalToWorld().Apply((low + high) * 0.5f);
    if (frame.worldPosition().x != centre.x || frame.worldPosition().y != centre.y) frame.SetWorldPosition(centre);
    if (!frame.activeSelf()) frame.SetActive(true);
}

void FocusFrame::Follow(const GameObject* target, float margin) {
    followed_ = target;
    followMargin_ = margin;
    // Places the outline at once instead of leaving it at its old spot until the next late update.
    LateUpdate();
}

void FocusFrame::Hide() {
    // Dropping the target keeps a later LateUpdate from calling Surround, which would switch the
    // frame back on.
    followed_ = {};
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void FocusFrame::LateUpdate() {
    // A followed control may move with its dialog's open animation or a scrolling list.
    const GameObject* target = followed_.get();
    if (!target) return;
    if (!target->activeInHierarchy()) {
        if (gameObject().activeSelf()) gameObject().SetActive(false);
        return;
    }
    Surround({target}, followMargin_);
}

}  // namespace platform
