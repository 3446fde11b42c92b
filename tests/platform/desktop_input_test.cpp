// SDL events to the stage: the device keys, mouse and touch as one pointer, closing the window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/input.h"
#include "tests/runtime/fixture.h"

namespace {

using desktop::EventRouter;

// Hand-built SDL events go into an EventRouter, and the checks read the results from the stage:
// pointer position, pressed state and the keys its listener received. The quit and redraw requests
// are read from what route() returns. The scancode mapping is checked on its own through keyFor(),
// without a stage. The other tests share a fixture whose router drives an 800 x 600 stage, and the
// events of a test build on one another, since a press or touch stays in force until its release
// is routed.
TEST(DesktopKeys, BackMenuAndSearchAreToldApartFromEveryOtherKey) {
  const std::pair<SDL_Scancode, rt::Key> cases[] = {
      {SDL_SCANCODE_AC_BACK, rt::Key::Back},     {SDL_SCANCODE_MENU, rt::Key::Menu},
      {SDL_SCANCODE_APPLICATION, rt::Key::Menu}, {SDL_SCANCODE_AC_SEARCH, rt::Key::Search},
      {SDL_SCANCODE_ESCAPE, rt::Key::Other},     {SDL_SCANCODE_BACKSPACE, rt::Key::Other},
      {SDL_SCANCODE_AC_HOME, rt::Key::Other},    {SDL_SCANCODE_A, rt::Key::Other},
      {SDL_SCANCODE_UNKNOWN, rt::Key::Other},
  };
  for (const auto& [scancode, key] : cases) {
    EXPECT_EQ(desktop::keyFor(scancode), key) << SDL_GetScancodeName(scancode);
  }
}

class DesktopInput : public ::testing::Test {
 protected:
  DesktopInput() {
    stage.addKeyListener(rt::HandlerKey::named(this, "keys"),
                         [this](rt::Key k) { keys.push_back(k); });
  }

  // SDL_Event is a union, so the type decides whether the motion or the button member is filled
  // in. Passing SDL_TOUCH_MOUSEID as `which` marks the event as one SDL derived from a touch.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0,
                         Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion = {.type = type, .which = which, .x = x, .y = y};
    } else {
      e.button = {.type = type, .which = which, .button = button, .x = x, .y = y};
    }
    return e;
  }
  // Finger coordinates are fractions of the window, not pixels: 0.5, 0.25 on the 800 x 600 stage
  // is the point 400, 150.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger = {.type = type, .fingerId = id, .x = x, .y = y};
    return e;
  }
  static SDL_Event key(SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.scancode = scancode}};
    return e;
  }
  static SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.window = {.type = SDL_WINDOWEVENT, .event = event};
    return e;
  }

  using XY = std::pair<double, double>;
  // A call keeps the comma inside parentheses; a braced pair written straight into EXPECT_EQ would
  // be split into two macro arguments.
  static XY xy(double x, double y) { return {x, y}; }
  XY pointer() const { return {stage.pointer().x, stage.pointer().y}; }

  // Members are built in the order of declaration, so services must come before the stage that
  // takes it, and the stage before the router.
  rt::testing::FakeServices services;
  rt::Stage stage{800, 600, services};
  EventRouter router{stage};
  std::vector<rt::Key> keys;
};

TEST_F(DesktopInput, LeftMouseButtonPressesAndReleasesThePointerWhereItIs) {
  router.route(mouse(SDL_MOUSEMOTION, 30, 40));
  EXPECT_EQ(pointer(), xy(30, 40));
  router.route(mouse(SDL_MOUSEBUTTONDOWN, 50, 60));
  EXPECT_TRUE(stage.isPointerDown());
  EXPECT_EQ(pointer(), xy(50, 60));
  // The right button goes up while the left is still held, so the pointer must stay down.
  router.route(mouse(SDL_MOUSEBUTTONUP, 51, 61, 0, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(stage.isPointerDown()) << "other buttons do nothing";
  router.route(mouse(SDL_MOUSEBUTTONUP, 52, 62));
  EXPECT_FALSE(stage.isPointerDown());
}

TEST_F(DesktopInput, OneTouchIsOnePointerAndItsMouseEchoIsIgnored) {
  router.route(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  EXPECT_TRUE(stage.isPointerDown());
  EXPECT_EQ(pointer(), xy(400, 150));
  // What SDL makes of the same touch for mouse-only programs.
  router.route(mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
  // If this echoed release got through, it would end the touch while finger 7 is still down.
  router.route(mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(stage.isPointerDown());
  EXPECT_EQ(pointer(), xy(400, 150));

  router.route(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
  EXPECT_EQ(pointer(), xy(200, 300));
  router.route(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  EXPECT_FALSE(stage.isPointerDown());
}

TEST_F(DesktopInput, SecondFingerIsIgnoredWhileTheFirstTouches) {
  router.route(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  router.route(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  router.route(finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
  // Lifting the ignored finger must not release the pointer, which still belongs to finger 1 at
  // 0.1 of 800 and 600, that is 80, 60.
  router.route(finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
  EXPECT_TRUE(stage.isPointerDown());
  EXPECT_EQ(pointer(), xy(80, 60));

  router.route(finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
  EXPECT_FALSE(stage.isPointerDown());
  // Once the first finger is lifted, the next one to touch is the pointer.
  router.route(finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
  EXPECT_TRUE(stage.isPointerDown());
  EXPECT_EQ(pointer(), xy(400, 300));
}

TEST_F(DesktopInput, KeyPressesReachTheStageOnceEach) {
  // Four events go in and three keys come out, because the repeated A is dropped.
  router.route(key(SDL_SCANCODE_AC_BACK));
  router.route(key(SDL_SCANCODE_A));
  router.route(key(SDL_SCANCODE_A, 1));  // auto-repeat
  router.route(key(SDL_SCANCODE_MENU));
  EXPECT_EQ(keys, (std::vector<rt::Key>{rt::Key::Back, rt::Key::Other, rt::Key::Menu}));
}

TEST_F(DesktopInput, ClosingTheWindowQuitsAndLostPixelsAskForARedraw) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(router.route(quit).quit);
  EXPECT_TRUE(router.route(window(SDL_WINDOWEVENT_CLOSE)).quit);
  for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    const EventRouter::Outcome outcome = router.route(window(event));
    EXPECT_TRUE(outcome.redraw);
    EXPECT_FALSE(outcome.quit);
  }
  // Moving the window loses no pixels, so it asks for no redraw.
  EXPECT_FALSE(router.route(window(SDL_WINDOWEVENT_MOVED)).redraw);
  EXPECT_FALSE(router.route(mouse(SDL_MOUSEMOTION, 1, 1)).quit);
}

}  // namespace
