#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Listeners.h"

namespace platform {

// Plays clips on its object's tree, advanced every frame while it is enabled and active (disabling it
// pauses the clip). The state is the clip last played; it stays after the clip ended.
class Animator : public Component {
public:
    // Replaces a clip of the same name.
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;

    // Plays the clip from its start, rewinding it when it already plays, and puts its first pose at once.
    // An unknown name is logged and changes nothing.
    void Play(std::string_view name);
    // Holds the current pose; no end signal.
    void Stop();
    // Puts the current clip's first pose back and starts counting from there again.
    void Rewind();

    const std::string& currentStateName() const;
    bool IsName(std::string_view name) const { return currentStateName() == name; }
    bool IsPlaying() const { return playing_; }
    // Time into the current clip over its length: up to 1 for a clip played once (1 when it has ended),
    // growing past 1 for a looping one; 0 before anything played.
    double normalizedTime() const;

    // Called with the clip's name when a clip played once reaches its end.
    Listeners<const std::string&>& onClipEnd() { return clipEnded_; }

protected:
    void Update() override;

private:
    const AnimationClip* current() const { return current_ >= 0 ? &clips_[current_] : nullptr; }
    void ApplyPose();

    std::vector<AnimationClip> clips_;
    int current_ = -1;
    Ticks elapsed_ = 0;
    int64_t playedOnFrame_ = -1;
    bool playing_ = false;
    Listeners<const std::string&> clipEnded_;
};

}  // namespace platform
