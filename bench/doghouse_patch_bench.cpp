// The dog-house patch-and-decoration level, played headless through its automation commands to
// its busiest scrub: the roller over all four wall patches at once, each move advancing four
// spots and the 600-frame meter four times with its tick sounds. Measured: one such scrub move
// with the frame actions it runs. (The level's frames at 1280 x 800 are rows of the screens
// benchmark.)
#include <string>

#include "bench/level_bench.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;

class PatchLevel : public bench::GameScreen {
 public:
  PatchLevel() : GameScreen("icon2", kScreenW, kScreenH) {
    driver->click("playBut");
    driver->wait(1500);
    driver->click("level1Mc");
    for (int n = 1; n <= 5; ++n) carry("vs" + std::to_string(n), "tubeMc");
    for (int n = 1; n <= 5; ++n) carry("pp" + std::to_string(n), "dustbinMc");
    waitOffered("tool1");
    driver->down("tool1");
    for (int n = 1; n <= 4; ++n) {
      driver->move("dust" + std::to_string(n));
      driver->up("dust" + std::to_string(n));
      driver->wait(1500);  // its report hands the filler back
    }
    waitOffered("tool2");
    driver->down("tool2");
    // The middle of the four patches: the roller's hit area lies over all of them.
    const rt::Rect a = driver->find("dust1").bounds(), d = driver->find("dust4").bounds();
    middle = {(a.x0 + d.x1) / 2, (a.y0 + d.y1) / 2};
    driver->pointer(headless::PointerAction::Move, middle);
  }
  // Puts the patches and the meter back before they are clean, so that every move scrubs.
  bool nearlyClean() { return named("dust1").currentFrame() >= 170; }
  void unclean() {
    for (const char* spot : {"dust1", "dust2", "dust3", "dust4"}) named(spot).gotoAndStop(26);
    named("bar").gotoAndStop(1);
  }

  rt::Point middle;
};

PatchLevel& level() {
  static PatchLevel played;
  return played;
}

void BM_ScrubMoveOverFourPatches(benchmark::State& state) {
  PatchLevel& l = level();
  l.unclean();
  const int before = l.named("bar").currentFrame();
  l.driver->pointer(headless::PointerAction::Move, {l.middle.x + 2, l.middle.y});
  if (l.named("bar").currentFrame() != before + 4) state.SkipWithError("the move does not scrub all four patches");
  bench::scrubMovesUntil(state, l, l.middle, [&] { return l.nearlyClean(); }, [&] { l.unclean(); });
}
BENCHMARK(BM_ScrubMoveOverFourPatches);

// The reference: the same move with the roller away from every patch, which scrubs nothing.
void BM_MoveThatScrubsNothing(benchmark::State& state) {
  PatchLevel& l = level();
  bench::movesThatScrubNothing(state, l, {l.middle.x - 300, l.middle.y + 150});
  l.stage().pointerMove(l.middle);
}
BENCHMARK(BM_MoveThatScrubsNothing);

}  // namespace
