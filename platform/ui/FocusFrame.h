#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

// An outline around other objects on screen (a keyboard focus): four bars along the edges of its own rectangle,
// which is fitted in its parent's space to the box the targets cover. Never a raycast target.
class FocusFrame : public Component {
public:
    static FocusFrame* Create(GameObject* parent, const std::string& name, Color color, float thickness);

    // Shows the outline `margin` outside the box the targets' rectangles cover; with no target it hides.
    void Surround(const std::vector<const GameObject*>& targets, float margin);
    // Keeps surrounding one object, frame after frame, until told otherwise; hidden while it is inactive or gone.
    void Follow(const GameObject* target, float margin);
    void Hide();

protected:
    void LateUpdate() override;

private:
    Weak<const GameObject> followed_;
    float followMargin_ = 0;
};

}  // namespace platform
