// Sound on a channel mixer: the rt::SoundOutput that the desktop backend gives the runtime, over a
// small mixer interface that SDL2_mixer implements (and tests replace).
//
// A playback id names its channel and the play on that channel: the channel remembers the id of
// the last playback started on it, so once the mixer reuses the channel for another sound, the
// old id no longer stops, mutes or reports the new one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/sound.h"

namespace desktop {

inline constexpr int kMaxMixerVolume = 128;

// What the sound output needs of a mixer. Channels are numbered from 0.
class Mixer {
 public:
  virtual ~Mixer() = default;
  // Decodes an encoded sound file; null when it cannot be decoded. The sample is freed when the
  // last reference goes.
  virtual std::shared_ptr<void> decode(std::span<const uint8_t> bytes) = 0;
  // A channel that plays nothing now, adding channels when all are busy; -1 when there is none.
  virtual int freeChannel() = 0;
  // Plays `sample` on `channel`, `repeats` more times after the first; false when it cannot.
  virtual bool start(int channel, void* sample, int repeats) = 0;
  virtual void setVolume(int channel, int volume) = 0;  // 0 .. kMaxMixerVolume
  virtual void halt(int channel) = 0;                   // -1 halts every channel
  virtual bool playing(int channel) const = 0;
};

// Mixer arguments for the runtime's loop counts and volumes.
int repeatsFor(int loops);       // loops = plays in all; 0 and 1 both play once
int mixerVolume(double volume);  // 0..1, clamped

class MixerSoundOutput final : public rt::SoundOutput {
 public:
  explicit MixerSoundOutput(std::unique_ptr<Mixer> mixer);

  // Plays on another mixer from now on: what sounds on the old one stops, and playbacks started
  // there are no longer this output's to stop or turn.
  void useMixer(std::unique_ptr<Mixer> mixer);

  rt::PlaybackId play(const rt::SoundAsset& sound, std::string_view field, int loops,
                      double volume) override;
  void stop(rt::PlaybackId id, std::string_view field) override;
  void setVolume(rt::PlaybackId id, std::string_view field, double volume) override;
  void stopAll() override;
  bool isPlaying(rt::PlaybackId id) const override;

 private:
  struct Decoded {
    std::weak_ptr<const std::vector<uint8_t>> data;  // tells when the bytes were replaced
    std::shared_ptr<void> sample;
  };
  void* sampleFor(const rt::SoundAsset& sound);
  void forgetReleasedSounds();
  // The channel the playback still owns, -1 once it ended its hold on it.
  int ownedChannel(rt::PlaybackId id) const;

  std::unique_ptr<Mixer> mixer_;
  std::unordered_map<const std::vector<uint8_t>*, Decoded> decoded_;
  std::vector<rt::PlaybackId> lastStarted_;  // per channel
  uint64_t plays_ = 0;
};

}  // namespace desktop
