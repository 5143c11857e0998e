/*
 * Turns lists of keyframes into values over time. Track sorts and appends what it is given, and
 * Sample relies on that order for its binary search.
 */
#include "platform/AnimationClip.h"

#include <algorithm>

namespace platform {

Vec3 AnimationTrack::Sample(double time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Time is now strictly between the first and last key, so next is neither begin nor end, and
    // from.time <= time < to.time keeps the divisor above zero even where keys share a time.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    float k = static_cast<float>(EaseValue(from.ease, (time - from.time) / (to.time - from.time)));
    return from.value + (to.value - from.value) * k;
}

AnimationClip::AnimationClip(std::string name, double lengthSeconds, bool loop)
    : name_(std::move(name)), length_(std::max(0.0, lengthSeconds)), loop_(loop) {}

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // Stable, so keys that share a time keep their listed order and make a jump there.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks_.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

}  // namespace platform
