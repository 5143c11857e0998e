#pragma once

#include <functional>
#include <memory>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/TweenNode.h"

namespace platform {

class GameObject;
class Graphic;
class CanvasGroup;
class Object;

// A handle on a tween run by the current runtime's TweenManager. Safe to keep after the tween ended: every
// call on an ended (or empty) handle does nothing. A tween starts from its target's value at the moment it
// starts (after its delay), and dies silently when its target object is destroyed.
//
//   Tween::MoveLocal(card, to, 0.3).SetEase(Ease::OutCubic).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;
    // Wraps a node already handed to the manager (for the tween factories).
    explicit Tween(const std::shared_ptr<detail::TweenNode>& node) : node_(node) {}

    static Tween MoveLocal(GameObject* object, Vec3 to, double seconds);
    static Tween MoveWorld(GameObject* object, Vec2 to, double seconds);
    static Tween Scale(GameObject* object, Vec3 to, double seconds);
    // Degrees about z, interpolated as numbers: 0 to -360 turns a full circle.
    static Tween RotateZ(GameObject* object, float degrees, double seconds);
    static Tween ColorTo(Graphic* graphic, Color to, double seconds);
    static Tween Fade(Graphic* graphic, float alpha, double seconds);
    static Tween Fade(CanvasGroup* group, float alpha, double seconds);
    // Any value; with an owner the tween dies with it.
    static Tween Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                       double seconds);
    static Tween Vector(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                        double seconds);

    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // count -1 loops forever; Yoyo plays every other pass backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // Steps at most this often, its end included, instead of on every frame: for a slow change that looks the
    // same at fewer frames and would otherwise keep the program drawing at full rate.
    Tween& SetFramesPerSecond(double perSecond);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is, or first jumps to its end (firing its callbacks) when `complete`.
    void Kill(bool complete = false);
    void Complete();
    // Neither ended nor killed.
    bool IsActive() const;
    bool IsPlaying() const;  // active and past its delay

protected:
    friend class Sequence;  // takes the nodes of the tweens handed to it
    std::shared_ptr<detail::TweenNode> Lock() const { return node_.lock(); }

private:
    std::weak_ptr<detail::TweenNode> node_;
};

}  // namespace platform
