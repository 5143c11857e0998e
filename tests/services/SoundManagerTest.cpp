/*
 * Checks how SoundManager plays effects on Desktop and on Android, using generated WAV files in a
 * temporary asset folder. StartOn writes the files and then replaces the fixture's runtime, so a
 * test calls it before it touches sound(). On Desktop a sound goes to a pool of sources that grows
 * on demand; on Android the effects are expected to be cached beforehand, each on its own child
 * object, and the pool stays empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Scene.h"
#include "services/SettingManager.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using testsupport::LogCapture;

// A short valid sound file: 0.1 s of silence, 16-bit mono PCM at 8 kHz.
void WriteWav(const std::string& path) {
    // 800 samples at 8000 per second last 0.1 s, and at 2 bytes each they fill 1600 bytes.
    const uint32_t rate = 8000, samples = 800, dataBytes = samples * 2;
    // The bytes go out in memory order, which is the little-endian order WAV asks for when the
    // machine is little-endian too.
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header and the samples, so 36 + 1600 = 1636.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    // Bytes per second: 8000 samples of 2 bytes, 16000 in all. The next two fields are the bytes
    // per sample frame and the bits per sample.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(std::string(dataBytes, '\0').data(), dataBytes);
}

// A runtime whose streaming assets hold every effect of the game.
class SoundManagerTest : public testsupport::RuntimeTest {
protected:
    void StartOn(platform::EnginePlatform platform) {
        std::filesystem::create_directories(assets_.path() + "/streaming/Sound");
        for (const char* name : {SoundRes::place_card, SoundRes::new_deal, SoundRes::undo, SoundRes::card_error})
            WriteWav(assets_.path() + "/streaming/Sound/" + name + ".wav");
        auto options = testsupport::HeadlessOptions(dataDir());
        options.assetsDir = assets_.path();
        options.platform = platform;
        // The old runtime has to go first. Assignment alone would build the new one while the old
        // still existed, with both on the same data directory.
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options);
    }
    SoundManager& sound() { return SoundManager::Instance(); }
    int PlayingSources() {
        int playing = 0;
        for (auto* source : sound().sourceList()) playing += source->isPlaying();
        return playing;
    }

    testsupport::TempDir assets_;
};

TEST_F(SoundManagerTest, WithTheSettingOffNothingIsLoadedOrPlayed) {
    StartOn(platform::EnginePlatform::Desktop);
    SettingManager::Instance().SetSound(0);
    LogCapture log;
    sound().PlaySound(SoundRes::place_card);
    sound().PlaySound("not-shipped");
    EXPECT_TRUE(sound().sourceList().empty());
    // The log does not name the missing file, so the setting must be tested before any file is
    // looked for.
    EXPECT_FALSE(log.Contains("not-shipped"));

    SettingManager::Instance().SetSound(1);
    sound().PlaySound("not-shipped");
    EXPECT_TRUE(log.Contains("Sound/not-shipped.wav")) << "with the setting on the file is asked for";
    EXPECT_TRUE(sound().sourceList().empty()) << "a missing file plays nothing";
}

TEST_F(SoundManagerTest, EffectsOfOneFrameUseSeparateSourcesAndIdleSourcesAreReused) {
    StartOn(platform::EnginePlatform::Desktop);
    sound().PlaySound(SoundRes::place_card);
    sound().PlaySound(SoundRes::new_deal);
    EXPECT_EQ(sound().sourceList().size(), 2u);
    EXPECT_EQ(PlayingSources(), 2);

    // One second is well past the 0.1 s of each file, so both sources have run out.
    runtime().StepSeconds(1.0);
    EXPECT_EQ(PlayingSources(), 0);
    sound().PlaySound(SoundRes::undo);
    EXPECT_EQ(sound().sourceList().size(), 2u) << "the pool only grows when every source is busy";
    // Of the two idle sources, the first in the list is taken.
    EXPECT_TRUE(sound().sourceList()[0]->isPlaying());
}

TEST_F(SoundManagerTest, AndroidPreloadsEveryEffectAndPlaysOnlyKnownNames) {
    StartOn(platform::EnginePlatform::Android);
    for (const auto& name : sound().audioFileList()) EXPECT_TRUE(sound().HasCachedAudio(name)) << name;
    EXPECT_EQ(sound().audioFileList().size(), 12u);

    LogCapture log;
    // An unknown name is dropped without a message or a load attempt, unlike on Desktop, where the
    // missing file is logged.
    sound().PlaySound("not-an-effect");
    sound().PlaySound(SoundRes::card_error);
    EXPECT_TRUE(log.lines().empty()) << "nothing is loaded when playing";
    platform::GameObject* holder = platform::CurrentScene().FindActive("SoundManager");
    ASSERT_NE(holder, nullptr);
    // Each effect has a child object of its own name with its own source, so only the child for
    // card_error may be playing.
    EXPECT_TRUE(holder->Find(SoundRes::card_error)->GetComponent<platform::AudioSource>()->isPlaying());
    EXPECT_FALSE(holder->Find(SoundRes::place_card)->GetComponent<platform::AudioSource>()->isPlaying());
    EXPECT_TRUE(sound().sourceList().empty());
}

}  // namespace
}  // namespace TorvelGame
