/*
 * Passes a channel's calls to the current stage's sound output, and does nothing when there is no
 * stage. play stores the id that the output returns, and the other methods act on that id.
 */
#include "runtime/sound.h"

#include "runtime/stage.h"

namespace rt {
namespace {
SoundOutput* output() {
  Stage* s = Stage::currentOrNull();
  return s ? &s->services().sound() : nullptr;
}
}  // namespace

void Channel::play(const SoundAsset* sound, int loops, double volume) {
  SoundOutput* out = output();
  if (sound == nullptr || out == nullptr) return;
  playback_ = out->play(*sound, field_, loops, volume);
}

void Channel::stop() {
  // The id is kept after the stop.
  if (SoundOutput* out = output(); out && playback_ != 0) out->stop(playback_, field_);
}

void Channel::setVolume(double volume) {
  if (SoundOutput* out = output(); out && playback_ != 0) out->setVolume(playback_, field_, volume);
}

bool Channel::sounding() const {
  const SoundOutput* out = output();
  return out && playback_ != 0 && out->isPlaying(playback_);
}

}  // namespace rt
