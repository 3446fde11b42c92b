#include "platform/desktop/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <new>
#include <random>
#include <vector>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/input.h"
#include "platform/desktop/real_time.h"
#include "platform/desktop/sdl_mixer.h"
#include "platform/desktop/window.h"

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
      presentChanges();
      window_.updateCursor(stage_);
      handleEventsUntilSomethingChanges();
    }
  }

 private:
  void catchUp() { stage_.advanceTo(sinceStart()); }
  int64_t sinceStart() {
    return time_.at(SDL_GetTicks64(), stage_.now(), services_.modalMs(), quietUntil_);
  }

  // Draws and shows what changed since the last frame; nothing at all when nothing did.
  void presentChanges() {
    std::vector<rt::PixelRect> damage = stage_.takeDamage();
    if (mustRedraw_) damage = {rt::PixelRect{0, 0, window_.width(), window_.height()}};
    mustRedraw_ = false;
    if (!window_.present(stage_, damage, options_.background)) return;
    ++presented_;
    if (options_.onPresent) options_.onPresent(presented_, stage_);
  }

  // Sleeps in the event queue until an event comes or time next changes something: while nothing
  // moves on the screen, that is the next delay or timer, not the next frame.
  void handleEventsUntilSomethingChanges() {
    quietUntil_ = stage_.nextChangeTime();
    const int64_t wait = std::clamp<int64_t>(quietUntil_ - sinceStart(), 0, kLongestSleepMs);
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(wait))) return;
    do {
      catchUp();  // an event happens at the time it is handled
      const EventRouter::Outcome outcome = router_.route(event);
      if (outcome.quit) services_.quit();
      mustRedraw_ |= outcome.redraw;
      window_.updateCursor(stage_);
    } while (!services_.quitRequested() && SDL_PollEvent(&event));
  }

  // A sleep with nothing due still ends now and then: nothing is lost by looking.
  static constexpr int64_t kLongestSleepMs = 10'000;

  const Options& options_;
  Window& window_;
  DesktopServices& services_;
  rt::Stage& stage_;
  EventRouter router_;
  StageTime time_{SDL_GetTicks64()};
  int64_t quietUntil_ = 0;  // nothing on the stage changes before then
  bool mustRedraw_ = true;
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
