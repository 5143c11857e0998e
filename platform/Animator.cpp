/*
 * Moves, scales, turns and fades the objects of a tree from keyframed clips. Play picks a clip,
 * and Rewind zeroes the elapsed ticks and poses the tree at once. From then on Update adds the
 * frame's delta and ApplyPose writes each track's sample to the object its path finds. Play
 * switches updates on, and the first Update that finds nothing playing switches them off. While a
 * clip plays, every update requests the next frame.
 */
#include "platform/Animator.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

void Apply(GameObject& object, AnimatedProperty property, Vec3 value) {
    switch (property) {
        case AnimatedProperty::LocalPosition: object.SetLocalPosition(value); break;
        case AnimatedProperty::Scale: object.SetLocalScale(value); break;
        case AnimatedProperty::RotationZ: object.SetLocalRotation(value.x); break;
        case AnimatedProperty::Alpha:
            // A CanvasGroup wins over a Graphic on the same object; with neither, the track has no
            // effect.
            if (auto* group = object.GetComponent<CanvasGroup>())
                group->SetAlpha(value.x);
            else if (auto* graphic = object.GetComponent<Graphic>())
                graphic->SetAlpha(value.x);
            break;
    }
}

}  // namespace

void Animator::AddClip(AnimationClip clip) {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](auto& c) { return c.name() == clip.name(); });
    // Replacing in place keeps the indexes, so current_ still points at the right slot; elapsed_
    // is untouched, so a clip replaced while playing goes on from the same time.
    if (it != clips_.end())
        *it = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

bool Animator::HasClip(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(), [name](auto& c) { return c.name() == name; });
}

void Animator::Play(std::string_view name) {
    auto it = std::find_if(clips_.begin(), clips_.end(), [name](auto& c) { return c.name() == name; });
    if (it == clips_.end()) {
        LogWarning("animator: no clip " + std::string(name) + " on " + gameObject().Path());
        return;
    }
    // An index, not a pointer: AddClip may grow the vector and move the clips.
    current_ = static_cast<int>(it - clips_.begin());
    playing_ = true;
    SetUpdates(true);
    Rewind();
    Runtime::Current().RequestNextFrame();
}

void Animator::Stop() { playing_ = false; }

void Animator::Rewind() {
    elapsed_ = 0;
    // A clip played before this animator's update in a frame must not advance in that same frame.
    playedOnFrame_ = Runtime::Current().clock().frameCount();
    ApplyPose();
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current() ? current()->name() : none;
}

double Animator::normalizedTime() const {
    const AnimationClip* clip = current();
    if (!clip) return 0;
    Ticks length = SecondsToTicks(clip->length());
    return length > 0 ? static_cast<double>(elapsed_) / static_cast<double>(length) : 1.0;
}

void Animator::Update() {
    const AnimationClip* clip = current();
    if (!playing_ || !clip) {
        SetUpdates(false);  // until a clip plays
        return;
    }
    Runtime& runtime = Runtime::Current();
    runtime.RequestNextFrame();
    const Clock& clock = runtime.clock();
    if (playedOnFrame_ != clock.frameCount()) elapsed_ += clock.deltaTicks();
    Ticks length = SecondsToTicks(clip->length());
    if (!clip->loop() && elapsed_ >= length) {
        // Cut back to the length so that the last pose is exact and normalizedTime gives 1.
        elapsed_ = length;
        // Cleared before the listeners run, so that one calling Play sets it again and the new
        // clip keeps playing.
        playing_ = false;
        ApplyPose();
        std::string name = clip->name();  // a listener may add clips and move this one
        clipEnded_.Invoke(name);
        return;
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimationClip* clip = current();
    if (!clip) return;
    Ticks length = SecondsToTicks(clip->length());
    // A loop wraps: with a length of 250000 ticks, 600000 elapsed samples at 100000. The test for
    // a length above zero keeps the remainder from dividing by zero.
    Ticks into = clip->loop() && length > 0 ? elapsed_ % length : std::min(elapsed_, length);
    for (const AnimationTrack& track : clip->tracks()) {
        // Looked up again for each pose, so objects may come and go while the clip plays; a path
        // that finds none is skipped.
        GameObject* object = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        if (object) Apply(*object, track.property, track.Sample(TicksToSeconds(into)));
    }
}

}  // namespace platform
