#pragma once

#include <memory>
#include <string>

#include "platform/Clock.h"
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
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    bool isOpen() const { return open_; }
    // Null (and a logged warning) when the file is missing or not a sound. Without a device only WAV files
    // are read.
    AudioClipPtr LoadClip(const std::string& path);
    // Starts the clip on a free channel and returns it; -1 when nothing sounds (no device, every channel
    // busy, a clip that this device did not load).
    int Play(const AudioClip& clip, float volume);
    // Stops the channel if it still plays this clip.
    void Stop(int channel, const AudioClip& clip);

private:
    bool open_ = false;
};

// A player of one clip at a time, on an object. Whether it plays is a matter of game time, so a silent
// device and a real one behave the same.
class AudioSource : public Component {
public:
    // Replaces the clip playing, if any.
    void PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f);
    void Stop();
    // True while a clip plays: for the clip's length from the frame it started.
    bool isPlaying() const;

protected:
    void OnDestroy() override;

private:
    AudioClipPtr clip_;  // kept alive while it plays
    int channel_ = -1;
    Ticks playingUntil_ = 0;
};

}  // namespace platform
