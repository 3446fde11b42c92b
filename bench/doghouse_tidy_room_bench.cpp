// The dog-house tidy-room level, played headless through its automation commands to its busiest
// scrub: the brush over the floor's juice stain in the zoomed room, each move advancing the
// meter with its tick sounds, the stain and the soap's foam. Measured: one such scrub move with
// the frame actions it runs, beside a move that scrubs nothing. (The level's frames at
// 1280 x 800 are rows of the screens benchmark.)
#include <string>

#include "bench/level_bench.h"

namespace {

class TidyRoom : public bench::GameScreen {
 public:
  TidyRoom() : GameScreen("icon2", 800, 600) {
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
  // Puts the stain, the foam and the meter back before the scrub ends, so that every move scrubs.
  bool nearlyDone() { return named("loadClip").currentFrame() >= 190; }
  void unclean() {
    named("dust03").gotoAndStop(1);
    named("liq011").gotoAndStop(20);
    named("loadClip").gotoAndStop(1);
  }

  rt::Point zone;
};

TidyRoom& level() {
  static TidyRoom played;
  return played;
}

void BM_ScrubMoveOverTheStainAndItsFoam(benchmark::State& state) {
  TidyRoom& l = level();
  l.unclean();
  l.driver->pointer(headless::PointerAction::Move, {l.zone.x + 2, l.zone.y});
  if (l.named("dust03").currentFrame() != 2 || l.named("liq011").currentFrame() != 21) {
    state.SkipWithError("the move does not scrub the stain and its foam");
  }
  bench::scrubMovesUntil(state, l, l.zone, [&] { return l.nearlyDone(); }, [&] { l.unclean(); });
}
BENCHMARK(BM_ScrubMoveOverTheStainAndItsFoam);

// The reference: the same move away from the scrub zone, which scrubs nothing.
void BM_MoveThatScrubsNothing(benchmark::State& state) {
  TidyRoom& l = level();
  bench::movesThatScrubNothing(state, l, {l.zone.x - 250, l.zone.y - 200});
  l.stage().pointerMove(l.zone);
}
BENCHMARK(BM_MoveThatScrubsNothing);

}  // namespace
