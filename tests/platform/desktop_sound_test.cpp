// The desktop sound output over a scripted mixer: decoding once per sound file, loop counts and
// volumes as the mixer takes them, and playback ids that stay correct when a channel is reused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/desktop/mixer_sound.h"

namespace {

using desktop::MixerSoundOutput;

// A mixer with a fixed number of channels that records what it was asked; a test ends a sound
// with finish(channel), as the end of its samples would.
struct MixerLog {
  // What the mixer was told when a sound started. The volume is copied from the channel at that
  // moment, so a volume set too late would show up here as the old one.
  struct Start {
    int channel, repeats, volume;
    int sample;  // which decode made the sample
  };
  // Counts failed attempts too, since decode() adds to it before looking at the bytes.
  int decodes = 0;
  std::vector<Start> starts;
  // Holds the argument of each halt() call as given, so a halt of all channels is recorded as one
  // -1.
  std::vector<int> halts;
  std::vector<int> volumeChanges;  // after a start
  std::vector<bool> busy;
  // The last volume set on each channel, or -1 if none was set yet.
  std::vector<int> volume;
  bool failNextStart = false;
};

// Keeps all its state in the shared log, so a test can still read and change it after the mixer
// itself has been handed over to MixerSoundOutput.
class ScriptedMixer final : public desktop::Mixer {
 public:
  ScriptedMixer(std::shared_ptr<MixerLog> log, int channels) : log_(std::move(log)) {
    log_->busy.assign(channels, false);
    log_->volume.assign(channels, -1);
  }
  // The sample is an int holding the number of its decode, the first being 1. Two starts with
  // equal sample numbers therefore used the same decoded sound.
  std::shared_ptr<void> decode(std::span<const uint8_t> bytes) override {
    ++log_->decodes;
    if (bytes.empty() || bytes[0] != 'W') return nullptr;  // "W..." stands for a WAV file
    return std::make_shared<int>(log_->decodes);
  }
  // Takes the lowest idle channel, so tests can predict it: with two channels the first sound gets
  // 0, the second 1, and a third gets -1 until one is freed.
  int freeChannel() override {
    for (size_t i = 0; i < log_->busy.size(); ++i) {
      if (!log_->busy[i]) return static_cast<int>(i);
    }
    return -1;
  }
  bool start(int channel, void* sample, int repeats) override {
    // The exchange clears the flag as it reads it, so one start fails and the next works. A
    // refused start leaves the channel idle and records nothing.
    if (std::exchange(log_->failNextStart, false)) return false;
    log_->busy[channel] = true;
    log_->starts.push_back({channel, repeats, log_->volume[channel], *static_cast<int*>(sample)});
    return true;
  }
  void setVolume(int channel, int volume) override {
    // A volume set on an idle channel prepares the next start and is not counted as a change.
    if (log_->busy[channel]) log_->volumeChanges.push_back(volume);
    log_->volume[channel] = volume;
  }
  void halt(int channel) override {
    log_->halts.push_back(channel);
    // Any negative channel means all of them; the vector keeps its size, so channel indexes stay
    // valid.
    if (channel < 0) {
      log_->busy.assign(log_->busy.size(), false);
    } else {
      log_->busy[channel] = false;
    }
  }
  bool playing(int channel) const override { return log_->busy[channel]; }

 private:
  std::shared_ptr<MixerLog> log_;
};

rt::SoundAsset soundFile(const char* name, std::vector<uint8_t> bytes = {'W', 'A', 'V'}) {
  return {name, std::make_shared<const std::vector<uint8_t>>(std::move(bytes))};
}

class DesktopSound : public ::testing::Test {
 protected:
  // Frees the channel without a halt() call, so the sound output is not told that the sound has
  // ended.
  void finish(int channel) { log->busy[channel] = false; }

  std::shared_ptr<MixerLog> log = std::make_shared<MixerLog>();
  // Two channels are enough to play sounds side by side, and few enough to run out with a third.
  MixerSoundOutput out{std::make_unique<ScriptedMixer>(log, 2)};
  rt::SoundAsset click = soundFile("click");
  rt::SoundAsset tune = soundFile("tune");
};

TEST_F(DesktopSound, OldPlaybackCannotStopOrMuteTheSoundThatReusedItsChannel) {
  const rt::PlaybackId first = out.play(click, "effects", 1, 1);
  ASSERT_EQ(log->starts.at(0).channel, 0);
  finish(0);
  const rt::PlaybackId second = out.play(tune, "music", 1, 1);
  ASSERT_EQ(log->starts.at(1).channel, 0) << "the mixer reuses the freed channel";
  EXPECT_NE(first, second);

  // Channel 0 is busy with the second sound, so if the old id were still taken for that channel,
  // these calls would appear in the log.
  out.stop(first, "effects");
  out.setVolume(first, "effects", 0);
  EXPECT_TRUE(log->halts.empty());
  EXPECT_TRUE(log->volumeChanges.empty());
  EXPECT_FALSE(out.isPlaying(first));
  EXPECT_TRUE(out.isPlaying(second));

  out.stop(second, "music");
  EXPECT_EQ(log->halts, std::vector<int>{0});
  EXPECT_FALSE(out.isPlaying(second));
}

TEST_F(DesktopSound, PlaybacksOnDifferentChannelsAreStoppedAndTurnedSeparately) {
  const rt::PlaybackId a = out.play(click, "effects", 1, 1);
  const rt::PlaybackId b = out.play(tune, "music", 1000, 1);
  out.setVolume(b, "music", 0.25);
  out.stop(a, "effects");
  EXPECT_EQ(log->halts, std::vector<int>{0});
  // A quarter of the mixer's full volume of 128 is 32. The volumes set before the two starts are
  // not in this list.
  EXPECT_EQ(log->volumeChanges, std::vector<int>{32});
  EXPECT_FALSE(out.isPlaying(a));
  EXPECT_TRUE(out.isPlaying(b));
}

TEST_F(DesktopSound, SoundEndingByItselfIsNoLongerPlaying) {
  const rt::PlaybackId id = out.play(click, "effects", 1, 1);
  EXPECT_TRUE(out.isPlaying(id));
  // Nothing is called on the output between the two checks, so isPlaying() has to find out from
  // the mixer that the channel is idle.
  finish(0);
  EXPECT_FALSE(out.isPlaying(id));
}

TEST_F(DesktopSound, StopAllHaltsEveryChannel) {
  const rt::PlaybackId a = out.play(click, "effects", 1, 1);
  const rt::PlaybackId b = out.play(tune, "music", 3, 1);
  out.stopAll();
  EXPECT_EQ(log->halts, std::vector<int>{-1});
  EXPECT_FALSE(out.isPlaying(a));
  EXPECT_FALSE(out.isPlaying(b));
}

// Loops count how often the sound is heard, while the mixer takes the extra repeats: 1000 loops
// become 999, and 0 or -3 become 0. Volumes are held to 0 to 1 and scaled to 128, so 0.75 gives 96
// and 1.5 gives 128. The faint 0.004 comes to 0.512 and must arrive as 1, not as silence.
TEST_F(DesktopSound, LoopCountAndVolumeReachTheMixerBeforeTheSoundStarts) {
  struct Case {
    int loops;
    double volume;
    int repeats, mixerVolume;
  };
  const Case cases[] = {
      {0, 1.0, 0, 128}, {1, 0.5, 0, 64},  {2, 0.0, 1, 0},   {1000, 0.75, 999, 96},
      {-3, -1.0, 0, 0}, {5, 1.5, 4, 128}, {1, 0.004, 0, 1},
  };
  for (const Case& c : cases) {
    const rt::PlaybackId id = out.play(click, "f", c.loops, c.volume);
    ASSERT_NE(id, 0u);
    const MixerLog::Start& s = log->starts.back();
    EXPECT_EQ(s.repeats, c.repeats) << "loops " << c.loops;
    EXPECT_EQ(s.volume, c.mixerVolume) << "volume " << c.volume;
    // Frees the channel for the next case; without it the third case would find both channels busy
    // and get id 0.
    out.stop(id, "f");
  }
}

TEST_F(DesktopSound, EachSoundFileIsDecodedOnce) {
  const rt::PlaybackId a = out.play(click, "effects", 1, 1);
  out.stop(a, "effects");
  const rt::PlaybackId b = out.play(click, "effects", 1, 1);
  EXPECT_EQ(log->decodes, 1);
  // Equal numbers show that the second play started the sample decoded for the first.
  EXPECT_EQ(log->starts.at(0).sample, log->starts.at(1).sample);
  out.stop(b, "effects");
  out.play(tune, "music", 1, 1);
  EXPECT_EQ(log->decodes, 2);
}

TEST_F(DesktopSound, SoundFileReplacedAtTheSameAddressIsDecodedAgain) {
  // Two files whose bytes sit at one address, the first released before the second is made.
  std::vector<uint8_t> bytes{'W', '1'};
  // This shared_ptr points at `bytes` but owns a separate int, so two results have the same
  // address and different owners.
  const auto atTheSameAddress = [&bytes] {
    return std::shared_ptr<const std::vector<uint8_t>>(std::make_shared<int>(), &bytes);
  };
  rt::SoundAsset sound{"first", atTheSameAddress()};
  out.play(sound, "effects", 1, 1);
  const int firstSample = log->starts.back().sample;
  out.stopAll();
  sound = {"second", atTheSameAddress()};
  out.play(sound, "effects", 1, 1);
  // A cache that went by the address alone would take the second file for the first and stay at 1.
  EXPECT_EQ(log->decodes, 2);
  EXPECT_NE(log->starts.back().sample, firstSample);
}

// A failed decode is remembered, so two plays of the broken sound cost one decode. An asset with
// null bytes does not reach the decoder at all, which keeps the count at 1.
TEST_F(DesktopSound, SoundThatDoesNotDecodeGivesNoPlaybackAndIsNotDecodedAgain) {
  const rt::SoundAsset broken = soundFile("broken", {'x'});
  const rt::SoundAsset empty{"empty", nullptr};
  EXPECT_EQ(out.play(broken, "effects", 1, 1), 0u);
  EXPECT_EQ(out.play(broken, "effects", 1, 1), 0u);
  EXPECT_EQ(out.play(empty, "effects", 1, 1), 0u);
  EXPECT_EQ(log->decodes, 1);
  EXPECT_TRUE(log->starts.empty());
  // 0 is what play() returns for no playback, so it must not pass for a playing sound.
  EXPECT_FALSE(out.isPlaying(0));
}

TEST_F(DesktopSound, AnotherMixerTakesOverWithNothingOfTheFirstOnesLeft) {
  const rt::PlaybackId before = out.play(tune, "bgChannel", 1000, 1);
  // The new mixer gets its own log, so calls to the old and the new one can be told apart.
  auto later = std::make_shared<MixerLog>();
  out.useMixer(std::make_unique<ScriptedMixer>(later, 2));
  EXPECT_EQ(log->halts, std::vector<int>{-1}) << "the first mixer falls silent";
  EXPECT_FALSE(out.isPlaying(before));
  out.stop(before, "bgChannel");
  EXPECT_TRUE(later->halts.empty()) << "an old playback stops nothing on the new mixer";

  const rt::PlaybackId after = out.play(tune, "bgChannel", 1, 0.5);
  ASSERT_EQ(later->starts.size(), 1u);
  // The tune was already decoded by the first mixer, but that sample must not be carried over to
  // this one.
  EXPECT_EQ(later->decodes, 1) << "the new mixer decodes the sound for itself";
  EXPECT_TRUE(out.isPlaying(after));
}

TEST_F(DesktopSound, NoPlaybackWhenNoChannelIsFreeOrTheMixerRefuses) {
  // These two sounds take both channels, so the third has nowhere to play.
  out.play(click, "a", 1, 1);
  out.play(click, "b", 1, 1);
  EXPECT_EQ(out.play(tune, "c", 1, 1), 0u);

  out.stopAll();
  log->failNextStart = true;
  EXPECT_EQ(out.play(tune, "c", 1, 1), 0u);
  // The play after the refusal must work, which shows that a failed start does not use up the
  // channel.
  const rt::PlaybackId next = out.play(tune, "c", 1, 1);
  EXPECT_TRUE(out.isPlaying(next));
}

}  // namespace
