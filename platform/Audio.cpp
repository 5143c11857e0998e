/*
 * Loads sound effects and plays them on the mixer's channels, closing the device after a silence
 * and opening it again on demand. Audio keeps two states apart: open_ for a device that was found,
 * running_ for one open at this moment. LoadClip and Play go through EnsureRunning, while
 * ReleaseWhenSilent closes the device once silentAt_ is far enough behind. AudioSource sits on
 * top, remembers its clip and channel, and judges whether it plays by the game clock alone.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"

namespace platform {
namespace {

// Enough for every effect of a busy frame; a pool of sources larger than this plays the rest silently.
constexpr int kChannels = 32;
// Silence this long lets the device go: long enough that a player's run of taps keeps it open.
constexpr Ticks kReleaseAfterSilence = 3 * kTicksPerSecond;

bool OpenDevice() {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    // Closing the mixer gives up its channels, so they are allocated at each opening and not just
    // the first.
    Mix_AllocateChannels(kChannels);
    return true;
}

double Duration(Uint32 bytes, SDL_AudioFormat format, int channels, int frequency) {
    // A frame holds one sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes at
    // 44100 Hz last 1 second. A zero frame size or rate gives length 0 instead of a division by
    // zero.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return frameBytes > 0 && frequency > 0 ? static_cast<double>(bytes) / frameBytes / frequency : 0;
}

// A clip in the device's own format, or only its length when there is no device.
class MixerClip : public AudioClip {
public:
    // Takes ownership of the chunk, which the destructor frees; null marks a clip that has only a
    // length.
    MixerClip(Mix_Chunk* chunk, double length) : chunk_(chunk), length_(length) {}
    ~MixerClip() override { Mix_FreeChunk(chunk_); }
    double lengthSeconds() const override { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
    double length_;
};

}  // namespace

Audio::Audio(bool tryOpen) {
    if (!tryOpen) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo(Format("audio: no audio system ({0}); playing silently", SDL_GetError()));
        return;
    }
    if (!OpenDevice()) {
        LogInfo(Format("audio: no audio device ({0}); playing silently", Mix_GetError()));
        // Undone here because open_ stays false, and the destructor quits the subsystem only when
        // it is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The first device's format is kept as the measure for each later opening, since loaded chunks
    // are already converted to it.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    open_ = running_ = true;
}

Audio::~Audio() {
    if (running_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    // Apart from the test above: after a silence the device is closed, yet the subsystem is still
    // held.
    if (open_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::EnsureRunning() {
    if (running_ || !open_) return running_;
    if (!OpenDevice()) {
        LogWarning(Format("audio: cannot open the audio device again ({0}); playing silently", Mix_GetError()));
        open_ = false;
        return false;
    }
    running_ = true;
    int frequency = 0, channels = 0;
    uint16_t format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The clips were converted to the first format: another would play them as noise.
    if (frequency != frequency_ || format != format_ || channels != channels_) {
        LogWarning("audio: the audio device came back in another format; playing silently");
        open_ = false;
    }
    return open_;
}

std::optional<Ticks> Audio::ReleaseAt() const {
    if (!running_) return std::nullopt;
    return silentAt_ + kReleaseAfterSilence;
}

void Audio::ReleaseWhenSilent(Ticks now) {
    // The channels are asked as well as the clock, because the device may still be playing when
    // the game time for it is over.
    if (!running_ || now < silentAt_ + kReleaseAfterSilence || Mix_Playing(-1) > 0) return;
    Mix_CloseAudio();
    running_ = false;
}

AudioClipPtr Audio::LoadClip(const std::string& path) {
    if (EnsureRunning()) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk) {
            int frequency = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&frequency, &format, &channels);
            // The mixer converted the samples while loading, so the length is worked out from the
            // device's format, not the file's.
            return std::make_shared<MixerClip>(chunk, Duration(chunk->alen, format, channels, frequency));
        }
        LogWarning(Format("audio: cannot load {0}: {1}", path, Mix_GetError()));
        return nullptr;
    }
    SDL_AudioSpec wav;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &samples, &bytes)) {
        LogWarning(Format("audio: cannot load {0}: {1}", path, SDL_GetError()));
        return nullptr;
    }
    // Only the byte count and format are needed for the length, so the samples go at once.
    SDL_FreeWAV(samples);
    return std::make_shared<MixerClip>(nullptr, Duration(bytes, wav.format, wav.channels, wav.freq));
}

int Audio::Play(const AudioClip& clip, float volume) {
    auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    // The chunk is tested before EnsureRunning, so a clip with only a length does not open the
    // device.
    if (!mixerClip || !mixerClip->chunk() || !EnsureRunning()) return -1;
    Runtime& runtime = Runtime::Current();
    // The later end wins: a clip ending at 7 s does not shorten the wait for one that ends at 9 s.
    silentAt_ = std::max(silentAt_, runtime.clock().now() + SecondsToTicks(clip.lengthSeconds()));
    int channel = Mix_PlayChannel(-1, mixerClip->chunk(), 0);
    // A channel keeps its volume from the clip before, so it is set at each start; 0.5 becomes
    // half of MIX_MAX_VOLUME.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    return channel;
}

void Audio::Stop(int channel, const AudioClip& clip) {
    auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (!running_ || channel < 0 || !mixerClip) return;
    // The channel may have moved on to another source's clip since.
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == mixerClip->chunk()) Mix_HaltChannel(channel);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volume) {
    // Comes before the null test, so playing a null clip silences the source.
    Stop();
    if (!clip) return;
    Runtime& runtime = Runtime::Current();
    clip_ = clip;
    channel_ = runtime.audio().Play(*clip, volume);
    // Set even when the channel is -1, so that isPlaying answers alike with and without sound.
    playingUntil_ = runtime.clock().now() + SecondsToTicks(clip->lengthSeconds());
}

void AudioSource::Stop() {
    // The clip goes along to prove that the channel is still this source's, so it must be released
    // only afterwards.
    if (clip_) Runtime::Current().audio().Stop(channel_, *clip_);
    clip_.reset();
    channel_ = -1;
    playingUntil_ = 0;
}

bool AudioSource::isPlaying() const { return clip_ && Runtime::Current().clock().now() < playingUntil_; }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
