#include "platform/desktop/mixer_sound.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// A playback id is its play's sequence number above its channel number.
constexpr int kChannelBits = 16;
constexpr uint64_t kChannelMask = (uint64_t{1} << kChannelBits) - 1;

int channelOf(rt::PlaybackId id) { return static_cast<int>(id & kChannelMask); }

}  // namespace

int repeatsFor(int loops) { return std::max(loops, 1) - 1; }

int mixerVolume(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.0) * kMaxMixerVolume));
}

MixerSoundOutput::MixerSoundOutput(std::unique_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

void MixerSoundOutput::useMixer(std::unique_ptr<Mixer> mixer) {
  mixer_->halt(-1);
  decoded_.clear();  // samples belong to the mixer that decoded them
  lastStarted_.clear();
  mixer_ = std::move(mixer);
}

rt::PlaybackId MixerSoundOutput::play(const rt::SoundAsset& sound, std::string_view, int loops,
                                      double volume) {
  void* sample = sampleFor(sound);
  if (sample == nullptr) return 0;
  const int channel = mixer_->freeChannel();
  if (channel < 0 || static_cast<uint64_t>(channel) > kChannelMask) return 0;
  // The volume goes first so that the sound never starts at the channel's previous one.
  mixer_->setVolume(channel, mixerVolume(volume));
  if (!mixer_->start(channel, sample, repeatsFor(loops))) return 0;
  if (static_cast<size_t>(channel) >= lastStarted_.size()) lastStarted_.resize(channel + 1, 0);
  const rt::PlaybackId id = (++plays_ << kChannelBits) | static_cast<uint64_t>(channel);
  lastStarted_[channel] = id;
  return id;
}

int MixerSoundOutput::ownedChannel(rt::PlaybackId id) const {
  const int channel = channelOf(id);
  const bool owns =
      id != 0 && static_cast<size_t>(channel) < lastStarted_.size() && lastStarted_[channel] == id;
  return owns ? channel : -1;
}

void MixerSoundOutput::stop(rt::PlaybackId id, std::string_view) {
  if (const int channel = ownedChannel(id); channel >= 0) mixer_->halt(channel);
}

void MixerSoundOutput::setVolume(rt::PlaybackId id, std::string_view, double volume) {
  if (const int channel = ownedChannel(id); channel >= 0) {
    mixer_->setVolume(channel, mixerVolume(volume));
  }
}

void MixerSoundOutput::stopAll() { mixer_->halt(-1); }

bool MixerSoundOutput::isPlaying(rt::PlaybackId id) const {
  const int channel = ownedChannel(id);
  return channel >= 0 && mixer_->playing(channel);
}

void* MixerSoundOutput::sampleFor(const rt::SoundAsset& sound) {
  if (!sound.data) return nullptr;
  const auto found = decoded_.find(sound.data.get());
  if (found != decoded_.end() && found->second.data.lock() == sound.data) {
    return found->second.sample.get();
  }
  forgetReleasedSounds();
  // A sound that does not decode is remembered as such, so it is not decoded again each play.
  Decoded& entry = decoded_[sound.data.get()];
  entry = {sound.data, mixer_->decode(*sound.data)};
  return entry.sample.get();
}

// Samples of sound files nobody holds any more (an unloaded module's) are freed.
void MixerSoundOutput::forgetReleasedSounds() {
  std::erase_if(decoded_, [](const auto& entry) { return entry.second.data.expired(); });
}

}  // namespace desktop
