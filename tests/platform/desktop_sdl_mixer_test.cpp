// The SDL2_mixer glue on SDL's silent "dummy" audio device: sounds decode from memory, more
// sounds than the mixer's first channels play at once, and each stops on its own.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/desktop/sdl_mixer.h"

namespace {

// A WAV file of `seconds` of 8-bit mono silence at 8 kHz.
std::vector<uint8_t> silentWav(int seconds) {
  const uint32_t rate = 8000, samples = rate * seconds;
  std::vector<uint8_t> wav(44 + samples, 128);
  const auto put32 = [&wav](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
  const auto put16 = [&wav](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
  std::memcpy(&wav[0], "RIFF", 4);
  put32(4, 36 + samples);
  std::memcpy(&wav[8], "WAVEfmt ", 8);
  put32(16, 16);    // format chunk size
  put16(20, 1);     // PCM
  put16(22, 1);     // mono
  put32(24, rate);  // samples a second
  put32(28, rate);  // bytes a second
  put16(32, 1);     // bytes a frame
  put16(34, 8);     // bits a sample
  std::memcpy(&wav[36], "data", 4);
  put32(40, samples);
  return wav;
}

class DesktopSdlMixer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }

  desktop::MixerSoundOutput out{desktop::openMixer()};
  // Long enough to be still sounding when the test ends.
  rt::SoundAsset longSound{"long", std::make_shared<const std::vector<uint8_t>>(silentWav(30))};
};

TEST_F(DesktopSdlMixer, ManySoundsPlayAtOnceAndStopOneByOne) {
  ASSERT_TRUE(SDL_WasInit(SDL_INIT_AUDIO)) << "the dummy device did not open: " << SDL_GetError();
  const int firstChannels = Mix_AllocateChannels(-1);
  std::vector<rt::PlaybackId> ids;
  for (int i = 0; i < firstChannels + 4; ++i) ids.push_back(out.play(longSound, "f", 1, 0.5));
  for (rt::PlaybackId id : ids) EXPECT_TRUE(out.isPlaying(id));
  EXPECT_GT(Mix_AllocateChannels(-1), firstChannels);
  EXPECT_EQ(Mix_Volume(0, -1), 64) << "the first sound on the first channel, at half volume";

  out.stop(ids[3], "f");
  EXPECT_FALSE(out.isPlaying(ids[3]));
  EXPECT_TRUE(out.isPlaying(ids[2]));
  EXPECT_TRUE(out.isPlaying(ids[4]));

  out.stopAll();
  for (rt::PlaybackId id : ids) EXPECT_FALSE(out.isPlaying(id));
}

TEST_F(DesktopSdlMixer, BytesThatAreNoSoundFileGiveNoPlayback) {
  const rt::SoundAsset garbage{"garbage",
                               std::make_shared<const std::vector<uint8_t>>(100, uint8_t{7})};
  EXPECT_EQ(out.play(garbage, "f", 1, 1), 0u);
  EXPECT_NE(out.play(longSound, "f", 1, 1), 0u);
}

}  // namespace
