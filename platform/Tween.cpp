/*
 * Creates tweens that move a value from its current state to a target, and the handle that adjusts
 * them. Each factory wraps a getter and a setter in a ValueNode, which Make registers with the
 * current runtime's TweenManager before returning a Tween for it. The chained setters then write
 * to that same node, reaching it through Lock. When Lock yields nothing they do nothing and still
 * return the handle, so a chain never needs a check.
 */
#include "platform/Tween.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

// `k` is not clamped, so an ease that leaves the range 0 to 1 carries the value past its ends.
float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)}; }
Color Lerp(Color a, Color b, float k) { return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)}; }
float Add(float a, float b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Animates one value of type T; Lerp and Add overloads must exist for that type. The value is
// reached only through the two functions, so whatever they capture must live as long as they can
// be called.
template <class T>
class ValueNode : public detail::TweenNode {
public:
    ValueNode(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    // The start is read here and not when the tween is created, so changes made to the value in
    // between are respected. With a start of 10 and a target of 5 the end is 15 if relative,
    // otherwise 5.
    void Capture() override {
        from_ = get_();
        end_ = relative ? Add(from_, to_) : to_;
    }
    void Evaluate(Ticks position, bool) override {
        // A tween without duration counts as finished, which avoids dividing by zero and sets the
        // eased end value at once.
        double progress = duration > 0 ? static_cast<double>(position) / static_cast<double>(duration) : 1.0;
        set_(Lerp(from_, end_, static_cast<float>(EaseValue(ease, progress))));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_, from_{}, end_{};
};

// The seconds become ticks here, and the node has its duration and target before the manager sees
// it.
template <class T>
Tween Make(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, double seconds) {
    auto node = std::make_shared<ValueNode<T>>(std::move(get), std::move(set), to);
    node->duration = SecondsToTicks(seconds);
    node->SetTarget(target);
    Runtime::Current().tweens().Add(node);
    return Tween(node);
}

// Lets the factories answer a null target with a warning and an empty handle, before any lambda
// could capture the pointer.
bool Missing(const void* target) {
    if (target) return false;
    LogWarning("tween: no target");
    return true;
}

}  // namespace

Tween Tween::MoveLocal(GameObject* object, Vec3 to, double seconds) {
    if (Missing(object)) return {};
    return Make<Vec3>(object, [object] { return object->localPosition(); },
                      [object](Vec3 p) { object->SetLocalPosition(p); }, to, seconds);
}

// Runs on Vec3 values because Lerp and Add have no Vec2 overload; z is dropped again when the
// position is set.
Tween Tween::MoveWorld(GameObject* object, Vec2 to, double seconds) {
    if (Missing(object)) return {};
    return Make<Vec3>(object, [object] { return Vec3(object->worldPosition()); },
                      [object](Vec3 p) { object->SetWorldPosition(p.xy()); }, Vec3(to), seconds);
}

Tween Tween::Scale(GameObject* object, Vec3 to, double seconds) {
    if (Missing(object)) return {};
    return Make<Vec3>(object, [object] { return object->localScale(); },
                      [object](Vec3 s) { object->SetLocalScale(s); }, to, seconds);
}

// Angles are interpolated as plain numbers, without taking the shorter way round: from 350 to 10
// the linear halfway point is 180.
Tween Tween::RotateZ(GameObject* object, float degrees, double seconds) {
    if (Missing(object)) return {};
    return Make<float>(object, [object] { return object->localRotation(); },
                       [object](float r) { object->SetLocalRotation(r); }, degrees, seconds);
}

// Drives all four channels, alpha included, so a Fade running on the same graphic would write the
// same alpha.
Tween Tween::ColorTo(Graphic* graphic, Color to, double seconds) {
    if (Missing(graphic)) return {};
    return Make<Color>(graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); },
                       to, seconds);
}

Tween Tween::Fade(Graphic* graphic, float alpha, double seconds) {
    if (Missing(graphic)) return {};
    return Make<float>(graphic, [graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); },
                       alpha, seconds);
}

Tween Tween::Fade(CanvasGroup* group, float alpha, double seconds) {
    if (Missing(group)) return {};
    return Make<float>(group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                       seconds);
}

// The owner is not checked for null here, unlike in the factories above; it only becomes the
// node's target, while the value is reached through `get` and `set`.
Tween Tween::Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                   double seconds) {
    return Make<float>(owner, std::move(get), std::move(set), to, seconds);
}

Tween Tween::Vector(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    double seconds) {
    return Make<Vec3>(owner, std::move(get), std::move(set), to, seconds);
}

Tween& Tween::SetDelay(double seconds) {
    if (auto node = Lock()) node->delay = SecondsToTicks(seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto node = Lock()) node->ease = ease;
    return *this;
}

Tween& Tween::SetFramesPerSecond(double perSecond) {
    // Turns a rate into the time between steps: 10 per second gives the ticks of 0.1 seconds. Zero
    // or a negative rate gives an interval of 0 and avoids the division.
    if (auto node = Lock()) node->frameInterval = perSecond > 0 ? SecondsToTicks(1 / perSecond) : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto node = Lock()) {
        // Every negative count is stored as -1, leaving a single value to test for.
        node->loops = count < 0 ? -1 : count;
        node->loopType = type;
    }
    return *this;
}

// Takes effect when Capture computes the end, so it has to be set before that; the ease, in
// contrast, is read at each evaluation.
Tween& Tween::SetRelative(bool relative) {
    if (auto node = Lock()) node->relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto node = Lock()) node->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto node = Lock()) node->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto node = Lock()) node->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto node = Lock();
    if (!node) return;
    // Finish has to come before the killed mark, so that the node is still live while it is
    // completed. A nested node is not finished from its own handle, only marked killed.
    if (complete && !node->nested) node->Finish();
    node->killed = true;
}

// Finishes the node without marking it killed; a nested node is left untouched.
void Tween::Complete() {
    auto node = Lock();
    if (node && !node->nested) node->Finish();
}

bool Tween::IsActive() const {
    auto node = Lock();
    return node && !node->IsOver();
}

// Narrower than IsActive: a tween that has not started yet is active but not playing.
bool Tween::IsPlaying() const {
    auto node = Lock();
    return node && !node->IsOver() && node->hasStarted();
}

}  // namespace platform
