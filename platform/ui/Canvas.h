#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

// Root of a drawn tree. Its object's rectangle is the reference resolution (reference pixels, y up, origin
// at the centre), scaled uniformly to fit the window and centred in it. Canvases draw in ascending
// sorting order, each in sibling order. A canvas inside another keeps its own sorting order but maps to
// the window through the outermost one.
class Canvas : public Component {
public:
    Vec2 referenceResolution() const;
    void SetReferenceResolution(Vec2 size);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Window pixels per reference pixel, for the current window size.
    float ScaleFactor() const;
    // Scene (canvas world) point <-> window pixel (origin top left, y down).
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The screen rectangle spanned by an object's rectangle (its bounding box when rotated).
    Rect ScreenRect(const GameObject& object) const;
    // The one place where scene coordinates become window pixels.
    Affine WorldToScreenMatrix() const;
    // The outermost enabled canvas at or above this one.
    const Canvas& rootCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

// Fades and blocks a subtree: drawn alpha is multiplied by every ancestor group's alpha.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace platform
