/*
 * Writes small WAV files and plays them, first through a runtime whose sound device stays closed
 * and then through devices opened by the tests themselves. With the closed device, playing is
 * measured in game time, so stepping frames decides when a source falls silent. The last test
 * follows an open device from a sound to its release and back, passing the times in instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/Audio.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestRuntime.h"

namespace {

using platform::Audio;
using platform::AudioSource;

// A 16-bit PCM WAV file of a quiet tone.
void WriteWav(const std::string& path, double seconds, int frequency = 22050, int channels = 1) {
    // The frequency is the sample rate, not the pitch of the tone. Half a second at 22050 gives
    // 11025 frames, and in mono 22050 bytes of samples.
    const uint32_t frames = static_cast<uint32_t>(seconds * frequency);
    const uint32_t dataBytes = frames * channels * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // A RIFF size leaves out the first 8 bytes of the file: of the 44 header bytes 36 remain, plus
    // the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A square wave, 32 samples up and 32 down. The cast turns -800 into 64736, the same 16 bits
    // that a reader takes as the signed value.
    for (uint32_t i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(i % 64 < 32 ? 800 : -800));
}

class AudioTest : public testsupport::RuntimeTest {
protected:
    std::string Clip(const std::string& name, double seconds) {
        std::string path = dataDir() + "/" + name;
        WriteWav(path, seconds);
        return path;
    }
    AudioSource* NewSource() { return platform::GameObject::Create("speaker")->AddComponent<AudioSource>(); }
};

TEST_F(AudioTest, SilentDeviceStillLoadsClipsWithTheirLength) {
    ASSERT_FALSE(runtime().audio().isOpen());
    auto clip = runtime().audio().LoadClip(Clip("half.wav", 0.5));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->lengthSeconds(), 0.5, 1e-4);
}

TEST_F(AudioTest, SourcePlaysForTheClipsLengthOfGameTime) {
    auto clip = runtime().audio().LoadClip(Clip("half.wav", 0.5));
    AudioSource* source = NewSource();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts 30 frames of a sixtieth of a second: after 29 it still plays, and the next
    // one ends it.
    runtime().StepFrames(29);
    EXPECT_TRUE(source->isPlaying());
    runtime().StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, StopEndsPlayingAndANewClipReplacesTheOld) {
    auto longClip = runtime().audio().LoadClip(Clip("long.wav", 2.0));
    auto shortClip = runtime().audio().LoadClip(Clip("short.wav", 0.1));
    AudioSource* source = NewSource();
    source->PlayOneShot(longClip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // A source holds one clip at a time. After 0.2 seconds the short one is over, whereas the long
    // one would still have 1.8 seconds to go.
    source->PlayOneShot(longClip);
    source->PlayOneShot(shortClip);
    runtime().StepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MissingOrBrokenFilesGiveNoClipAndAWarning) {
    // The second file exists but has no WAV header, so failing to open and failing to read are
    // both covered. The temporary stream closes at the end of the statement, before the file is
    // loaded.
    std::ofstream(dataDir() + "/text.wav") << "not a sound at all";
    for (std::string path : {dataDir() + "/absent.wav", dataDir() + "/text.wav"}) {
        testsupport::LogCapture log;
        EXPECT_EQ(runtime().audio().LoadClip(path), nullptr) << path;
        EXPECT_TRUE(log.Contains("audio: cannot load " + path)) << path;
    }
}

// Whether the dummy driver opens a device differs between machines; both ways a clip has the same length.
TEST_F(AudioTest, OpenedDeviceMeasuresClipsTheSameWay) {
    const std::string path = Clip("stereo.wav", 0.25);
    Audio device(true);
    auto clip = device.LoadClip(path);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->lengthSeconds(), runtime().audio().LoadClip(path)->lengthSeconds(), 1e-3);
    if (device.isOpen()) {
        int channel = device.Play(*clip, 0.5f);
        EXPECT_GE(channel, 0);
        device.Stop(channel, *clip);
    } else {
        // Without a device there is no channel to give, and Play answers -1 instead of failing.
        EXPECT_EQ(device.Play(*clip, 0.5f), -1);
    }
}

// SDL's dummy driver stands in for a sound card: its device runs a thread that wakes like a real one.
TEST_F(AudioTest, TheDeviceIsLetGoAfterSilenceAndOpensAgainForTheNextSound) {
    testsupport::ScopedEnvironment environment;
    // SDL reads the driver's name when its audio starts, so the variable must be set before the
    // Audio object is made.
    environment.Set("SDL_AUDIODRIVER", "dummy");
    Audio device(true);
    if (!device.isOpen()) GTEST_SKIP() << "no audio driver at all";
    auto clip = device.LoadClip(Clip("tap.wav", 0.25));
    ASSERT_TRUE(clip);
    const platform::Ticks now = runtime().clock().now();
    int channel = device.Play(*clip, 1.0f);
    ASSERT_GE(channel, 0);
    ASSERT_TRUE(device.ReleaseAt());
    // Play sets the moment of release, and an empty ReleaseAt means that no device is held.
    const platform::Ticks releaseAt = *device.ReleaseAt();
    EXPECT_GT(releaseAt, now + platform::SecondsToTicks(0.25)) << "not while the clip sounds";
    device.Stop(channel, *clip);
    // The release time itself is the border: one tick earlier the device stays, at that tick it
    // goes. Stopping the clip first matters, since only a silent device may be let go.
    device.ReleaseWhenSilent(releaseAt - 1);
    EXPECT_TRUE(device.ReleaseAt()) << "kept open until then";
    device.ReleaseWhenSilent(releaseAt);
    EXPECT_FALSE(device.ReleaseAt()) << "let go";
    EXPECT_GE(device.Play(*clip, 1.0f), 0) << "the next sound opens it again";
    EXPECT_TRUE(device.ReleaseAt());
}

}  // namespace
