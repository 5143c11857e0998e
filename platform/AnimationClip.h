#pragma once

#include <string>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"

namespace platform {

enum class AnimatedProperty {
    LocalPosition,
    Scale,
    Alpha,      // of the object's CanvasGroup, or else of its Graphic; the value's x
    RotationZ,  // degrees, the value's x
};

struct Keyframe {
    Keyframe(double time_, Vec3 value_, Ease ease_ = Ease::Linear) : time(time_), value(value_), ease(ease_) {}
    Keyframe(double time_, float value_, Ease ease_ = Ease::Linear) : time(time_), value(value_, 0, 0), ease(ease_) {}
    double time;  // seconds from the start of the clip
    Vec3 value;
    Ease ease;  // the shape of the way to the next keyframe
};

// One property of one object of the animated tree, keyframes in time order.
struct AnimationTrack {
    std::string path;  // relative to the animator's object ("Panel/Box"); empty: the object itself
    AnimatedProperty property;
    std::vector<Keyframe> keys;

    // The value at a time: the first key's before it, the last key's after it.
    Vec3 Sample(double time) const;
};

// A named animation built in code: tracks over a length of time, played once or looping.
//
//   AnimationClip("Open", 0.25).Track("Panel", AnimatedProperty::Scale, {{0, Vec3{0, 0, 1}}, {0.25, Vec3{1, 1, 1}}});
class AnimationClip {
public:
    AnimationClip(std::string name, double lengthSeconds, bool loop = false);

    AnimationClip& Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

private:
    std::string name_;
    double length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
};

}  // namespace platform
