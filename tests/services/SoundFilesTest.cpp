/*
 * Goes through the effect names that SoundManager lists, decodes each one's WAV file with SDL and
 * checks format, length and loudness, without playing anything.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Resources.h"
#include "services/SoundManager.h"
#include "tests/support/TestRuntime.h"

namespace {

class SoundFilesTest : public testsupport::RuntimeTest {};

// Every effect the manager knows is shipped: a PCM file SDL decodes, short, audible and not clipped.
TEST_F(SoundFilesTest, EveryEffectIsAShortAudibleWave) {
    const auto& names = TorvelGame::SoundManager::Instance().audioFileList();
    ASSERT_EQ(names.size(), 12u);
    for (const std::string& name : names) {
        std::string file = runtime().resources().StreamingAssetPath("Sound/" + name + ".wav");
        SDL_AudioSpec wav;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        ASSERT_TRUE(SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) << file << ": " << SDL_GetError();
        EXPECT_EQ(wav.format, AUDIO_S16LSB) << name;
        // Each sample takes 2 bytes per channel: 8000 bytes of mono at 16000 Hz are 8000 / (16000
        // * 1 * 2) = 0.25 seconds.
        double seconds = static_cast<double>(bytes) / (wav.freq * wav.channels * 2);
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 2.0) << name;
        const auto* samples = reinterpret_cast<const Sint16*>(buffer);
        int peak = 0;
        // Widened to int before abs, since -32768 has no positive counterpart in 16 bits; it
        // counts as 32768 and fails the clipping check.
        for (Uint32 i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        EXPECT_GT(peak, 32767 / 4) << name << " is too quiet";
        EXPECT_LT(peak, 32767) << name << " clips";
        // SDL allocated the buffer in SDL_LoadWAV, so it is released once per file.
        SDL_FreeWAV(buffer);
    }
}

}  // namespace
