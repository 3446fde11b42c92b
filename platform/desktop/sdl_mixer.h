// SDL2_mixer behind the sound output's mixer interface.
#pragma once

#include <memory>

#include "platform/desktop/mixer_sound.h"

namespace desktop {

// Opens audio and returns the mixer to play on: the system's audio device; else SDL's silent
// "dummy" device (no sound card, Xvfb, CI), on which sounds still play to their end; else a
// mixer that plays nothing and only keeps track of what was started and stopped. Needs SDL's
// audio subsystem uninitialised; the mixer closes it again.
std::unique_ptr<Mixer> openMixer();
// The mixer that plays nothing, as openMixer's last resort: until the audio device is open.
std::unique_ptr<Mixer> silentMixer();

}  // namespace desktop
