/*
 * Implements Mixer twice: over SDL2_mixer's global channels, and as plain bookkeeping when no
 * device opens. openMixer() tries the configured driver, then the dummy one, then the bookkeeping.
 * An SdlMixer is made only after openAudio() has succeeded and takes over closing what that
 * opened, so the audio state belongs to one mixer at a time.
 */
#include "platform/desktop/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace desktop {
namespace {

constexpr int kInitialChannels = 16;

Mix_Chunk* asChunk(void* sample) { return static_cast<Mix_Chunk*>(sample); }

class SdlMixer final : public Mixer {
 public:
  SdlMixer() { Mix_AllocateChannels(kInitialChannels); }
  ~SdlMixer() override {
    // Undoes openAudio() in reverse: playback stops first, then the device closes, then the
    // subsystem it was opened on.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::shared_ptr<void> decode(std::span<const uint8_t> bytes) override {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close the source even when loading fails. The chunk holds its own
    // converted samples, so `bytes` need not outlive this call.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (chunk == nullptr) return nullptr;
    return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(asChunk(c)); });
  }

  int freeChannel() override {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
      // An argument of -1 only asks for the count. With all 16 channels busy this allocates 32,
      // and the next search finds channel 16; sounds already playing go on.
      Mix_AllocateChannels(2 * Mix_AllocateChannels(-1));
      channel = Mix_GroupAvailable(-1);
    }
    return channel;
  }

  bool start(int channel, void* sample, int repeats) override {
    return Mix_PlayChannel(channel, asChunk(sample), repeats) == channel;
  }
  void setVolume(int channel, int volume) override { Mix_Volume(channel, volume); }
  void halt(int channel) override { Mix_HaltChannel(channel); }
  bool playing(int channel) const override { return Mix_Playing(channel) != 0; }
};

// Keeps track of playbacks without a device: each one lasts until it is halted.
class SilentMixer final : public Mixer {
 public:
  std::shared_ptr<void> decode(std::span<const uint8_t> bytes) override {
    // The char is only a non-null marker: MixerSoundOutput takes a null sample for a sound that
    // does not decode.
    return bytes.empty() ? nullptr : std::make_shared<char>();
  }
  int freeChannel() override {
    for (size_t i = 0; i < busy_.size(); ++i) {
      if (!busy_[i]) return static_cast<int>(i);
    }
    busy_.push_back(false);
    return static_cast<int>(busy_.size() - 1);
  }
  bool start(int channel, void*, int) override {
    busy_[channel] = true;
    return true;
  }
  void setVolume(int, int) override {}
  void halt(int channel) override {
    if (channel < 0) {
      // Keeps the size, so channel numbers already handed out remain valid indexes.
      busy_.assign(busy_.size(), false);
    } else {
      busy_[channel] = false;
    }
  }
  bool playing(int channel) const override { return busy_[channel]; }

 private:
  std::vector<bool> busy_;
};

bool openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  // SDL picks its audio driver when the subsystem starts, so it must be down again before
  // openMixer() tries another driver.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<Mixer> openMixer() {
  if (openAudio()) return std::make_unique<SdlMixer>();
  SDL_Log("sound: no audio device (%s); playing on a silent one", SDL_GetError());
  // Override priority makes the hint win over a driver named in the environment.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (openAudio()) return std::make_unique<SdlMixer>();
  SDL_Log("sound: no silent audio device either (%s); sounds are only tracked", SDL_GetError());
  return silentMixer();
}

std::unique_ptr<Mixer> silentMixer() { return std::make_unique<SilentMixer>(); }

}  // namespace desktop
