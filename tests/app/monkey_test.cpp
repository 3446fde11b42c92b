// A seeded monkey: random presses, drags, waits and keys on every screen of every game, with the
// launcher's close button, exit button and icons in the mix. Whatever it does, the app stays whole: it never
// crashes (the sanitizer build watches memory), the open game always shows one of its screens,
// and the launcher always has its pointer back.
#include <gtest/gtest.h>

#include <set>

#include "runtime/random.h"
#include "tests/games/game_fixture.h"

namespace games::testing {
namespace {

class Monkey : public GameTest {
 protected:
  void step(rt::Random& rnd) {
    const double x = rnd.next() * 800, y = rnd.next() * 600;
    const int pick = rnd.below(100);
    if (pick < 40) {
      driver->click(rt::Point{x, y});
    } else if (pick < 60) {
      driver->pointer(headless::PointerAction::Down, rt::Point{x, y});
      for (int i = 0; i < 1 + rnd.below(8); ++i) {
        driver->pointer(headless::PointerAction::Move, rt::Point{rnd.next() * 800, rnd.next() * 600});
        driver->frames(1);
      }
      driver->pointer(headless::PointerAction::Up, rt::Point{rnd.next() * 800, rnd.next() * 600});
    } else if (pick < 75) {
      driver->wait(rnd.below(1500));
    } else if (pick < 85 && app.game() != nullptr) {
      static const char* kScreens[] = {"startPage", "selectPage", "level1", "level2", "level3", "finalPage"};
      run(std::string("goto ") + kScreens[rnd.below(6)]);
    } else if (pick < 92) {
      const char* icons[] = {kHorseFarmIcon, kDogHouseIcon, kCatHouseIcon};
      if (app.game() == nullptr) driver->execute(std::string("click ") + icons[rnd.below(3)]);
    } else if (pick < 96) {
      driver->execute("click S2");  // the close-game button, when there is one
    } else {
      driver->key(rt::Key::Other);
    }
  }

  void expectWhole() {
    const headless::State state = driver->state();
    if (tmpl::GameRoot* g = app.game()) {
      static const std::set<std::string> kLabels = {"startPage", "selectPage", "level1", "level2", "level3", "finalPage"};
      EXPECT_TRUE(kLabels.count(g->currentLabel())) << "screen \"" << g->currentLabel() << "\"";
    } else {
      EXPECT_TRUE(state.cursor) << "the launcher lost its pointer";
    }
    ASSERT_TRUE(driver->tree().is_object());
  }
};

TEST_F(Monkey, RandomPlayOnEveryScreenKeepsTheAppWhole) {
  for (uint64_t seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    launch();
    rt::Random rnd(seed);
    for (int i = 0; i < 400 && !HasFatalFailure(); ++i) {
      step(rnd);
      expectWhole();
      if (driver->state().quit) launch();  // it found the exit button: start the app again
    }
    driver->key(rt::Key::Back);
    EXPECT_TRUE(driver->state().quit);
  }
}

}  // namespace
}  // namespace games::testing
