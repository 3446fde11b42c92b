/*
 * Logs each sound request as an event and tracks which playbacks count as sounding. Requests pass
 * through `record`, which stamps the time and appends, so the list stays in call order until
 * `takeEvents` empties it.
 */
#include "platform/headless/recording_sound.h"

namespace headless {

const char* soundEventName(SoundEvent::Kind kind) {
  switch (kind) {
    case SoundEvent::Kind::Play: return "play";
    case SoundEvent::Kind::Stop: return "stop";
    case SoundEvent::Kind::StopAll: return "stopAll";
    case SoundEvent::Kind::Volume: return "volume";
  }
  return "";
}

rt::PlaybackId RecordingSound::play(const rt::SoundAsset& sound, std::string_view field, int loops,
                                    double volume) {
  // Ids count up from 1 and are not reused, so the 0 in a StopAll event names no playback.
  const rt::PlaybackId id = nextId_++;
  sounding_.insert(id);
  record({.kind = SoundEvent::Kind::Play, .sound = sound.name, .field = std::string(field),
          .loops = loops, .volume = volume, .playback = id});
  return id;
}

void RecordingSound::stop(rt::PlaybackId id, std::string_view field) {
  // Erasing an unknown id does nothing, so a repeated stop only adds an event.
  sounding_.erase(id);
  record({.kind = SoundEvent::Kind::Stop, .field = std::string(field), .playback = id});
}

void RecordingSound::setVolume(rt::PlaybackId id, std::string_view field, double volume) {
  record({.kind = SoundEvent::Kind::Volume, .field = std::string(field), .volume = volume,
          .playback = id});
}

void RecordingSound::stopAll() {
  sounding_.clear();
  record({.kind = SoundEvent::Kind::StopAll});
}

std::vector<SoundEvent> RecordingSound::takeEvents() {
  std::vector<SoundEvent> out;
  // The swap hands the list over without copying and leaves `events_` empty for the next take.
  out.swap(events_);
  return out;
}

void RecordingSound::record(SoundEvent event) {
  event.t = clock_ ? clock_->now() : 0;
  events_.push_back(std::move(event));
}

}  // namespace headless
