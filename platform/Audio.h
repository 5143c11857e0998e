#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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

    // While nothing sounds the device is let go, so that its thread stops waking the machine, and the next
    // sound opens it again. The game time at which it is let go; none while it is closed.
    std::optional<Ticks> ReleaseAt() const;
    // Lets the device go once that time has come (the runtime asks every frame).
    void ReleaseWhenSilent(Ticks now);

private:
    // Opens the device again when it was let go; false when it cannot, or now takes another format.
    bool EnsureRunning();

    bool open_ = false;     // a device was found: clips load and play
    bool running_ = false;  // the device is open now
    Ticks silentAt_ = 0;    // when the last sound started ends
    int frequency_ = 0, channels_ = 0;
    uint16_t format_ = 0;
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
