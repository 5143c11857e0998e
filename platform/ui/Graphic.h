#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

// Something drawn in its object's rectangle: an image or a text. A raycast target receives pointer events.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace platform
