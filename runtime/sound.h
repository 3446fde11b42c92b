// Sound: library sounds played into channel fields on an output that the platform provides.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A library sound: its name and its encoded file (WAV), decoded by the output on first use.
struct SoundAsset {
  std::string name;
  std::shared_ptr<const std::vector<uint8_t>> data;
};

using PlaybackId = uint64_t;  // 0 is never a playback

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Plays from the start; `loops` is how many times it plays in all (0 and 1 both mean once).
  virtual PlaybackId play(const SoundAsset& sound, std::string_view field, int loops,
                          double volume) = 0;
  virtual void stop(PlaybackId id, std::string_view field) = 0;
  virtual void setVolume(PlaybackId id, std::string_view field, double volume) = 0;
  virtual void stopAll() = 0;
  virtual bool isPlaying(PlaybackId id) const = 0;
};

// A channel field: holds one playback. Playing into it does not stop what it held, which plays
// on; stopping it stops only what it holds now. An idle field stops nothing.
class Channel {
 public:
  explicit Channel(std::string field = {}) : field_(std::move(field)) {}
  const std::string& field() const { return field_; }

  void play(const SoundAsset* sound, int loops = 0, double volume = 1);
  void stop();
  void setVolume(double volume);
  PlaybackId playback() const { return playback_; }
  bool sounding() const;

 private:
  std::string field_;
  PlaybackId playback_ = 0;
};

}  // namespace rt
