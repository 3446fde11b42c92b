// The horse-farm's levels on the real app and module, headless:
// - one scrub move over each level's busiest step (single-spot: the mop over the puddle, both
//   halves' foam wearing off, the meter ticking; leaf-and-sand: the deck brush over both clumps
//   of mud on the fence, two spots and the meter two frames a move; dirty-water: the brush over
//   both buckets, each with its foam wearing off, and the broom under the beam and on the wall
//   at once, turned twice a move), with every frame action the move runs;
// - each level's busiest frames drawn at 1280 x 800 (the well-done panel zooming in while the
//   star burst flies and the animal comes in; the five leaves breathing while one falls into the
//   bin), with the frame tick before them;
// - as the references of the same run, the stall's, the yard's and the wash stable's still frames
//   drawn whole and a bare full-screen copy of a 1280 x 800 surface.
// The set-up reaches the screens the quick way (it sets frames and runs steps); the play-throughs
// in tests/games/ reach them by pointer input.
#include <functional>
#include <string>

#include "bench/level_bench.h"
#include "games/horsefarm/dirty_water.h"
#include "games/horsefarm/horsefarm.h"
#include "games/horsefarm/leaf_sand.h"
#include "games/horsefarm/single_spot.h"
#include "template/controls.h"

namespace {

struct Farm : bench::GameScreen {
  // Opens the level of `icon`, the levels before it counted as done, and starts it.
  Farm(int w, int h, const char* icon = "iconMc3") : GameScreen("icon1", w, h) {
    farm().selectNo1 = farm().selectNo2 = 1;
    driver->click("playBut");
    driver->wait(1000);
    driver->click(icon);
    driver->wait(2500);
    driver->click("nxt001");
    driver->wait(2500);
  }
  horsefarm::HorseFarmRoot& farm() { return dynamic_cast<horsefarm::HorseFarmRoot&>(*app.game()); }
  horsefarm::SingleSpotLevel& level() { return *farm().level<horsefarm::SingleSpotLevel>(); }
  horsefarm::LeafSandLevel& leafSand() { return *farm().level<horsefarm::LeafSandLevel>(); }
  horsefarm::DirtyWaterLevel& dirtyWater() { return *farm().level<horsefarm::DirtyWaterLevel>(); }
};

// The tool of button `tool` taken from page `page` of the tool panel, brought in at once.
void takeTool(Farm& f, int page, int tool) {
  const std::string button = "tool" + std::to_string(tool);
  f.clip("toolset01").gotoAndStop(page);
  f.clip("toolset01").setX(720);
  tmpl::offerControl(f.farm(), f.clip("toolset01." + button));
  f.driver->frames(1);
  f.driver->down(button);
  f.driver->wait(1000);
}

// Scrub moves to and fro at `at`; `dirty` sets the spots back, and again short of the meter's end.
void scrubMoves(benchmark::State& state, Farm& f, rt::Point at, const std::function<void()>& dirty) {
  dirty();
  bench::scrubMoves(state, f, at, 190, dirty);
}

// Frames drawn whole, with `restart` run (untimed) before the first and every `every` after.
void drawnFrames(benchmark::State& state, Farm& f, int every, const std::function<void()>& restart) {
  cairo_surface_t* target = f.target;
  media::drawStage(target, f.driver->stage());
  int frame = 0;
  for (auto _ : state) {
    if (restart && frame++ % every == 0) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    f.driver->frames(1);
    media::drawStage(target, f.driver->stage());
    cairo_surface_flush(target);
  }
}

// The well-done panel zooming in (0.8 s, so started again every 20 frames) while the star burst
// flies and the animal comes in.
template <class L>
void wellDoneFrames(benchmark::State& state, Farm& f, L& level, void (L::*animalIn)(), void (L::*wellDone)()) {
  drawnFrames(state, f, 20, [&] {
    f.clip("horsemc").setX(1300);
    (level.*animalIn)();
    (level.*wellDone)();
  });
}

void BM_SingleSpotScrubMoveOverThePuddle(benchmark::State& state) {
  Farm f(1280, 800);
  // The mop in hand over the puddle, both halves of it foamed.
  takeTool(f, 5, 8);
  scrubMoves(state, f, f.clip("bgmc13.dustmc.dut4").bounds().centre(), [&] {
    f.clip("bgmc13.dustmc.dut4").gotoAndStop(2);
    f.clip("barMc1.bar").gotoAndStop(1);
    for (const char* foam : {"bgmc13.sp41", "bgmc13.sp42"}) f.clip(foam).gotoAndStop(25);
  });
  if (f.clip("dragMc").currentFrame() != 56) state.SkipWithError("the mop left the hand");
}

void BM_SingleSpotWellDoneFrame(benchmark::State& state) {
  Farm f(1280, 800);
  wellDoneFrames(state, f, f.level(), &horsefarm::SingleSpotLevel::stepthree008, &horsefarm::SingleSpotLevel::stepthree0010);
}

void BM_LeafSandScrubMoveOverTheFenceMud(benchmark::State& state) {
  Farm f(1280, 800, "iconMc1");
  // The deck brush in hand where it covers both clumps of mud.
  takeTool(f, 4, 4);
  const rt::Rect a = f.clip("bgmc11.dustmc.dut21").bounds(), b = f.clip("bgmc11.dustmc.dut22").bounds();
  scrubMoves(state, f, {(a.x1 + b.x0) / 2, (a.centre().y + b.centre().y) / 2}, [&] {
    for (const char* spot : {"bgmc11.dustmc.dut21", "bgmc11.dustmc.dut22"}) f.clip(spot).gotoAndStop(2);
    f.clip("barMc1.bar").gotoAndStop(1);
  });
  if (f.clip("barMc1.bar").currentFrame() < 3) state.SkipWithError("the brush did not reach both clumps");
  if (f.clip("dragMc").currentFrame() != 35) state.SkipWithError("the brush left the hand");
}

void BM_LeafSandWellDoneFrame(benchmark::State& state) {
  Farm f(1280, 800, "iconMc1");
  wellDoneFrames(state, f, f.leafSand(), &horsefarm::LeafSandLevel::stepthree091, &horsefarm::LeafSandLevel::stepthree010);
}

// The five leaves offered and breathing while one after another falls into the bin.
void BM_LeafSandLeafIntoTheBinFrame(benchmark::State& state) {
  Farm f(1280, 800, "iconMc1");
  f.driver->wait(1000);  // the bin in, the leaves offered
  rt::Clip& bin = f.clip("dustbin01");
  drawnFrames(state, f, 1, [&] {
    if (bin.currentFrame() != 1) return;
    f.farm().leafval = 1 + f.driver->stage().frameCount() % 5;
    bin.gotoAndPlay(21);
  });
}

void BM_DirtyWaterScrubMoveOverBothBuckets(benchmark::State& state) {
  Farm f(1280, 800, "iconMc2");
  // The brush in hand where the two buckets meet, both foamed.
  takeTool(f, 2, 4);
  const rt::Rect a = f.clip("bgmc12.dustmc.dut21").bounds(), b = f.clip("bgmc12.dustmc.dut22").bounds();
  scrubMoves(state, f, {(a.x1 + b.x0) / 2, (a.centre().y + b.centre().y) / 2}, [&] {
    for (const char* spot : {"bgmc12.dustmc.dut21", "bgmc12.dustmc.dut22"}) f.clip(spot).gotoAndStop(2);
    for (const char* foam : {"bgmc12.sp21", "bgmc12.sp22"}) f.clip(foam).gotoAndStop(25);
    f.clip("barMc1.bar").gotoAndStop(1);
  });
  if (f.clip("bgmc12.dustmc.dut21").currentFrame() != f.clip("bgmc12.dustmc.dut22").currentFrame() ||
      f.clip("bgmc12.sp21").currentFrame() != f.clip("bgmc12.sp22").currentFrame()) {
    state.SkipWithError("the brush did not scrub both buckets at once");
  }
  if (f.clip("dragMc").currentFrame() != 6) state.SkipWithError("the brush left the hand");
}

void BM_DirtyWaterScrubMoveUnderTheBeamAndOnTheWall(benchmark::State& state) {
  Farm f(1280, 800, "iconMc2");
  // The broom in hand between the beam's left cobweb and the wall's, reaching both.
  takeTool(f, 9, 14);
  const rt::Rect beam = f.clip("bgmc12.dustmc.dut51.hitMc").bounds(), wall = f.clip("bgmc12.dustmc.dut53.hitMc").bounds();
  scrubMoves(state, f, {beam.centre().x, (beam.y1 + wall.y0) / 2}, [&] {
    for (const char* spot : {"bgmc12.dustmc.dut51", "bgmc12.dustmc.dut52", "bgmc12.dustmc.dut53"}) f.clip(spot).gotoAndStop(2);
    f.clip("barMc1.bar").gotoAndStop(1);
  });
  const int beamFrame = f.clip("bgmc12.dustmc.dut51").currentFrame();
  if (f.clip("bgmc12.dustmc.dut53").currentFrame() != beamFrame ||
      f.clip("barMc1.bar").currentFrame() != 1 + 2 * (beamFrame - 2) || f.clip("dragMc").rotation() != 0) {
    state.SkipWithError("the broom did not sweep the beam and the wall at once, ending upright");
  }
  if (f.clip("dragMc").currentFrame() != 11) state.SkipWithError("the broom left the hand");
}

void BM_DirtyWaterWellDoneFrame(benchmark::State& state) {
  Farm f(1280, 800, "iconMc2");
  wellDoneFrames(state, f, f.dirtyWater(), &horsefarm::DirtyWaterLevel::stepthree8, &horsefarm::DirtyWaterLevel::stepthree10);
}

// The stall with nothing moving, drawn whole: what every frame of the screen costs before
// anything of the level animates.
void BM_SingleSpotStillFrame(benchmark::State& state) {
  Farm f(1280, 800);
  drawnFrames(state, f, 1, nullptr);
}

// The yard with nothing moving but the leaves' glow, drawn whole.
void BM_LeafSandStillFrame(benchmark::State& state) {
  Farm f(1280, 800, "iconMc1");
  drawnFrames(state, f, 1, nullptr);
}

// The wash stable with nothing moving but the first tool's glow, drawn whole.
void BM_DirtyWaterStillFrame(benchmark::State& state) {
  Farm f(1280, 800, "iconMc2");
  drawnFrames(state, f, 1, nullptr);
}

// The reference: one full-screen copy of a 1280 x 800 picture onto the window surface.
void BM_FullScreenCopy1280x800(benchmark::State& state) { bench::fullScreenCopy(state, 1280, 800); }

BENCHMARK(BM_SingleSpotScrubMoveOverThePuddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleSpotWellDoneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeafSandScrubMoveOverTheFenceMud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeafSandWellDoneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeafSandLeafIntoTheBinFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyWaterScrubMoveOverBothBuckets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirtyWaterScrubMoveUnderTheBeamAndOnTheWall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirtyWaterWellDoneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleSpotStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeafSandStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyWaterStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenCopy1280x800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
