// A sound output that plays nothing and records what it was asked, with the virtual time: the
// headless backend's sound. A playback stays sounding until it is stopped or everything is.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/clock.h"
#include "runtime/sound.h"

namespace headless {

struct SoundEvent {
  enum class Kind { Play, Stop, StopAll, Volume };
  int64_t t = 0;  // virtual ms since start
  Kind kind = Kind::Play;
  std::string sound;   // Play: the library sound's name
  std::string field;   // Play, Stop, Volume: the channel field
  int loops = 0;       // Play: as the caller gave it
  double volume = 1;   // Play, Volume
  rt::PlaybackId playback = 0;  // every kind but StopAll
};

const char* soundEventName(SoundEvent::Kind kind);

class RecordingSound final : public rt::SoundOutput {
 public:
  // Events are stamped with this clock's time (0 while there is none).
  void setClock(const rt::Clock* clock) { clock_ = clock; }

  rt::PlaybackId play(const rt::SoundAsset& sound, std::string_view field, int loops,
                      double volume) override;
  // Every stop and volume change is recorded, also one for a playback that already ended:
  // the record shows what the app asked for.
  void stop(rt::PlaybackId id, std::string_view field) override;
  void setVolume(rt::PlaybackId id, std::string_view field, double volume) override;
  void stopAll() override;
  bool isPlaying(rt::PlaybackId id) const override { return sounding_.count(id) != 0; }

  size_t soundingCount() const { return sounding_.size(); }
  // The events since the last take, oldest first.
  std::vector<SoundEvent> takeEvents();

 private:
  void record(SoundEvent event);

  const rt::Clock* clock_ = nullptr;
  rt::PlaybackId nextId_ = 1;
  std::unordered_set<rt::PlaybackId> sounding_;
  std::vector<SoundEvent> events_;
};

}  // namespace headless
