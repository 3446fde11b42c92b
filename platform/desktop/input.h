// SDL events to the stage: mouse and touch as the one pointer, the device keys, closing.
#pragma once

#include <SDL.h>

#include <optional>

#include "runtime/services.h"
#include "runtime/stage.h"

namespace desktop {

// The back, menu and search keys are told apart from every other key.
rt::Key keyFor(SDL_Scancode scancode);

class EventRouter {
 public:
  explicit EventRouter(rt::Stage& stage) : stage_(stage) {}

  struct Outcome {
    bool quit = false;    // the window was closed
    bool redraw = false;  // the window's pixels were lost or its size changed
  };
  // Hands one event to the stage. Window pixels are stage pixels.
  Outcome route(const SDL_Event& event);
  // What an event means for the window itself (closed, pixels lost), whoever handles it; nothing
  // for the stage's own events.
  static Outcome windowOutcome(const SDL_Event& event);

 private:
  void routeFinger(const SDL_TouchFingerEvent& finger);

  rt::Stage& stage_;
  // The finger that is the pointer while it touches; other fingers are ignored meanwhile.
  std::optional<SDL_FingerID> finger_;
};

}  // namespace desktop
