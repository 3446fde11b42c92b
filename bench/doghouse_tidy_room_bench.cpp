// The dog-house tidy-room level, played headless through its automation commands to its busiest
// scrub: the brush over the floor's juice stain in the zoomed room, each move advancing the
// meter with its tick sounds, the stain and the soap's foam. Measured: one such scrub move with
// the frame actions it runs, beside a move that scrubs nothing. (The level's frames at
// 1280 x 800 are rows of the screens benchmark.)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "platform/headless/driver.h"

namespace {

class TidyRoom {
 public:
  TidyRoom() {
    headless::Options options;
    options.width = 800;
    options.height = 600;
    options.assets = PLAYNOOK_ASSETS_DIR;
    options.out = "/tmp";
    driver = std::make_unique<headless::Driver>(options, [this](rt::Stage& s) { app.start(s); });
    app.addCommands(*driver);
    driver->execute("ads ready off");
    driver->wait(1);
    driver->click("icon2");
    driver->wait(2500);
    driver->execute("goto level3");
    for (int n = 1; n <= 5; ++n) {
      carry("t" + std::to_string(n), "arrowMc1.hit1");
      driver->wait(600);  // the bin swallows it
    }
    for (int n = 1; n <= 8; ++n) carry("drr" + std::to_string(n), "drr0" + std::to_string(n));
    waitOffered("hit11");
    driver->click("hit11");
    for (const char* icon : {"ic01", "ic02"}) {
      waitOffered(icon);
      driver->down(icon);
      while (driver->find("dragMc").asClip()->currentFrame() != 1) driver->move("arrowMc1.hit1");
      driver->pointer(headless::PointerAction::Up, driver->stage().pointer());
    }
    carry("ic03", "liq011.hit");
    waitOffered("ic04");
    driver->down("ic04");
    zone = driver->find("hit1").bounds().centre();
  }
  rt::Clip& clip(const char* name) { return *driver->find(name).asClip(); }
  void scrubMove() {
    wiggle = -wiggle;
    driver->stage().pointerMove({zone.x + wiggle, zone.y});
  }
  // Puts the stain, the foam and the meter back before the scrub ends, so that every move scrubs.
  bool nearlyDone() { return clip("loadClip").currentFrame() >= 190; }
  void unclean() {
    clip("dust03").gotoAndStop(1);
    clip("liq011").gotoAndStop(20);
    clip("loadClip").gotoAndStop(1);
  }

  app::App app;
  std::unique_ptr<headless::Driver> driver;
  rt::Point zone;
  double wiggle = 1;

 private:
  // Waits for `name` to be there and offered: the door's button and the icons come and go.
  bool offered(const std::string& name) {
    try {
      return driver->find(name).buttonMode();
    } catch (const headless::CommandError&) {
      return false;
    }
  }
  void waitOffered(const std::string& name) {
    for (int waited = 0; !offered(name); waited += 50) {
      if (waited > 15000) throw headless::CommandError(name + " is never offered");
      driver->wait(50);
    }
  }
  void carry(const std::string& item, const std::string& target) {
    waitOffered(item);
    driver->down(item);
    driver->move(target);
    driver->up(target);
  }
};

TidyRoom& level() {
  static TidyRoom played;
  return played;
}

void BM_ScrubMoveOverTheStainAndItsFoam(benchmark::State& state) {
  TidyRoom& l = level();
  l.unclean();
  l.scrubMove();
  if (l.clip("dust03").currentFrame() != 2 || l.clip("liq011").currentFrame() != 21) {
    state.SkipWithError("the move does not scrub the stain and its foam");
  }
  for (auto _ : state) {
    if (l.nearlyDone()) {
      state.PauseTiming();
      l.unclean();
      state.ResumeTiming();
    }
    l.scrubMove();
  }
}
BENCHMARK(BM_ScrubMoveOverTheStainAndItsFoam);

// The reference: the same move away from the scrub zone, which scrubs nothing.
void BM_MoveThatScrubsNothing(benchmark::State& state) {
  TidyRoom& l = level();
  const rt::Point away{l.zone.x - 250, l.zone.y - 200};
  double wiggle = 1;
  for (auto _ : state) {
    wiggle = -wiggle;
    l.driver->stage().pointerMove({away.x + wiggle, away.y});
  }
  l.driver->stage().pointerMove(l.zone);
}
BENCHMARK(BM_MoveThatScrubsNothing);

}  // namespace
