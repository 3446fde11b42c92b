#include "platform/desktop/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <new>
#include <functional>
#include <random>
#include <utility>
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

// The window while a save or print dialog holds the app inside a click. The dialog's time is left
// out of the stage's clock and nothing reaches the stage, but the window shows its last picture
// again whenever it is uncovered or resized. Pointer and key events meant for the game are
// dropped; closing the window is kept for when the dialog has ended.
class WindowDuringDialogs {
 public:
  WindowDuringDialogs(Window& window, uint32_t background) : window_(window), background_(background) {}

  // Called again and again while a dialog is open.
  void serve() {
    if (!holding_) window_.holdLastPicture();
    holding_ = true;
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, kWaitMs)) return;
    do {
      const EventRouter::Outcome outcome = EventRouter::windowOutcome(event);
      closeAsked_ |= outcome.quit;
      if (outcome.redraw) window_.showHeldPicture(background_);
    } while (SDL_PollEvent(&event));
  }

  // Whether a dialog has ended since the last call: the window then wants drawing anew.
  bool dialogEnded() {
    if (!holding_) return false;
    window_.releaseHeldPicture();
    holding_ = false;
    return true;
  }
  bool closeAsked() const { return closeAsked_; }

 private:
  // How long one turn waits for the window's events before the dialog's own get theirs.
  static constexpr int kWaitMs = 10;

  Window& window_;
  uint32_t background_;
  bool holding_ = false;
  bool closeAsked_ = false;
};

class Loop {
 public:
  // `afterFirstFrame` runs once the first frame is on the screen.
  Loop(const Options& options, Window& window, DesktopServices& services, rt::Stage& stage,
       WindowDuringDialogs& duringDialogs, std::function<void()> afterFirstFrame)
      : options_(options), window_(window), services_(services), stage_(stage), router_(stage),
        duringDialogs_(duringDialogs), afterFirstFrame_(std::move(afterFirstFrame)) {}

  void run() {
    while (!services_.quitRequested()) {
      catchUp();
      presentChanges();
      if (afterFirstFrame_ && presented_ > 0) std::exchange(afterFirstFrame_, nullptr)();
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
      if (outcome.quit || duringDialogs_.closeAsked()) services_.quit();
      mustRedraw_ |= outcome.redraw || duringDialogs_.dialogEnded();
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
  WindowDuringDialogs& duringDialogs_;
  std::function<void()> afterFirstFrame_;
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
  WindowDuringDialogs duringDialogs(*window, options.background);
  // The audio device opens once the first frame shows: finding one can take a tenth of a
  // second, and the launcher makes no sound before it is seen.
  auto sound = std::make_unique<MixerSoundOutput>(silentMixer());
  MixerSoundOutput& mixerSound = *sound;
  DesktopServices services(std::move(sound), options.assets,
                           gtkDialogs([&duringDialogs] { duringDialogs.serve(); }));
  rt::Stage stage(window->width(), window->height(), services,
                  options.seed.value_or(std::random_device{}()));
  try {
    if (start) start(stage);
    Loop(options, *window, services, stage, duringDialogs,
         [&mixerSound] { mixerSound.useMixer(openMixer()); })
        .run();
  } catch (const std::bad_alloc&) {
    services.sound().stopAll();
    return outOfMemory();
  }
  services.sound().stopAll();
  return 0;
}

}  // namespace desktop
