#include "platform/desktop/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <new>
#include <random>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/input.h"
#include "platform/desktop/real_time.h"
#include "platform/desktop/sdl_mixer.h"
#include "platform/desktop/window.h"
#include "runtime/handle.h"

namespace desktop {
namespace {

struct SdlSession {
  // Only what is used: joystick and sensor enumeration can take seconds on some desktops. Audio
  // starts with the mixer, which may need to fall back to another driver.
  bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~SdlSession() { SDL_Quit(); }
};

class Loop {
 public:
  Loop(const Options& options, Window& window, DesktopServices& services, rt::Stage& stage)
      : options_(options), window_(window), services_(services), stage_(stage), router_(stage) {}

  void run() {
    while (!services_.quitRequested()) {
      catchUp();
      presentIfChanged();
      window_.updateCursor(stage_);
      handleEventsUntilNextFrame();
    }
  }

 private:
  void catchUp() { stage_.advanceTo(sinceStart()); }
  int64_t sinceStart() { return time_.at(SDL_GetTicks64(), stage_.now(), services_.modalMs()); }

  void presentIfChanged() {
    const uint64_t version = rt::displayVersion();
    if (!mustRedraw_ && version == shownVersion_) return;
    window_.present(stage_, options_.background);
    shownVersion_ = version;
    mustRedraw_ = false;
    ++presented_;
    if (options_.onPresent) options_.onPresent(presented_, stage_);
  }

  // Sleeps in the event queue until an event comes or the next frame is due.
  void handleEventsUntilNextFrame() {
    const int64_t wait = stage_.clock().nextFrameTime() - sinceStart();
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(wait, 0)))) return;
    do {
      catchUp();  // an event happens at the time it is handled
      const EventRouter::Outcome outcome = router_.route(event);
      if (outcome.quit) services_.quit();
      mustRedraw_ |= outcome.redraw;
      window_.updateCursor(stage_);
    } while (!services_.quitRequested() && SDL_PollEvent(&event));
  }

  const Options& options_;
  Window& window_;
  DesktopServices& services_;
  rt::Stage& stage_;
  EventRouter router_;
  StageTime time_{SDL_GetTicks64()};
  bool mustRedraw_ = true;
  uint64_t shownVersion_ = 0;
  uint64_t presented_ = 0;
};

// Memory can run out anywhere the app draws or loads: the app then closes with a message rather
// than an abort that says nothing.
int outOfMemory() {
  constexpr const char* kMessage = "playnook ran out of memory and has to close.";
  SDL_Log("%s", kMessage);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "playnook", kMessage, nullptr);
  return 1;
}

}  // namespace

int run(const Options& options, std::function<void(rt::Stage&)> start) {
  SdlSession sdl;
  if (!sdl.ok) {
    SDL_Log("cannot start SDL: %s", SDL_GetError());
    return 1;
  }
  const std::unique_ptr<Window> window = Window::open(options);
  if (!window) return 1;
  DesktopServices services(std::make_unique<MixerSoundOutput>(openMixer()), options.assets,
                           gtkDialogs());
  rt::Stage stage(window->width(), window->height(), services,
                  options.seed.value_or(std::random_device{}()));
  try {
    if (start) start(stage);
    Loop(options, *window, services, stage).run();
  } catch (const std::bad_alloc&) {
    services.sound().stopAll();
    return outOfMemory();
  }
  services.sound().stopAll();
  return 0;
}

}  // namespace desktop
