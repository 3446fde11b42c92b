#include "platform/desktop/input.h"

namespace desktop {

rt::Key keyFor(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_AC_BACK:
      return rt::Key::Back;
    case SDL_SCANCODE_MENU:
    case SDL_SCANCODE_APPLICATION:  // the menu key of PC keyboards
      return rt::Key::Menu;
    case SDL_SCANCODE_AC_SEARCH:
      return rt::Key::Search;
    default:
      return rt::Key::Other;
  }
}

EventRouter::Outcome EventRouter::route(const SDL_Event& event) {
  // SDL also reports each touch as a mouse event; the finger events already carry it.
  switch (event.type) {
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
      return windowOutcome(event);
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        stage_.pointerMove({double(event.motion.x), double(event.motion.y)});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
      const rt::Point at{double(b.x), double(b.y)};
      event.type == SDL_MOUSEBUTTONDOWN ? stage_.pointerDown(at) : stage_.pointerUp(at);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      routeFinger(event.tfinger);
      break;
    case SDL_KEYDOWN:
      // A held key is one press: the system's auto-repeat is not a child pressing again.
      if (!event.key.repeat) stage_.keyDown(keyFor(event.key.keysym.scancode));
      break;
    default:
      break;
  }
  return {};
}

void EventRouter::routeFinger(const SDL_TouchFingerEvent& finger) {
  if (finger.type == SDL_FINGERDOWN && !finger_) finger_ = finger.fingerId;
  if (finger_ != finger.fingerId) return;
  // Finger positions are fractions of the window, which is the stage's size.
  const rt::Point at{finger.x * stage_.width(), finger.y * stage_.height()};
  switch (finger.type) {
    case SDL_FINGERDOWN:
      stage_.pointerDown(at);
      break;
    case SDL_FINGERUP:
      finger_.reset();
      stage_.pointerUp(at);
      break;
    default:
      stage_.pointerMove(at);
      break;
  }
}

EventRouter::Outcome EventRouter::windowOutcome(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return {.quit = true};
  if (event.type != SDL_WINDOWEVENT) return {};
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return {.quit = true};
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      return {.redraw = true};
    default:
      return {};
  }
}

}  // namespace desktop
