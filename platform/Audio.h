#pragma once

#include <memory>
#include <string>

#include "platform/GameObject.h"

namespace platform {

// A decoded sound effect.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    virtual double lengthSeconds() const = 0;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// The audio device. When none opens (no sound card, CI, headless) everything still works and plays
// nothing; clips still load so that callers behave the same.
class Audio {
public:
    explicit Audio(bool tryOpen);
    ~Audio();
    bool isOpen() const { return open_; }
    // Null (and a logged warning) when the file is missing or not a sound.
    AudioClipPtr LoadClip(const std::string& path);

private:
    bool open_ = false;
};

// A player of one clip at a time, on an object.
class AudioSource : public Component {
public:
    void PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f);
    void Stop();
    // True while a clip plays (on a silent device: for the clip's length).
    bool isPlaying() const;

protected:
    void OnDestroy() override;

private:
    int channel_ = -1;
    double silentUntil_ = 0;
};

}  // namespace platform
