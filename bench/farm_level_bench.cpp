// The horse-farm's levels on the real app and module, headless:
// - one scrub move over each level's busiest step (single-spot: the mop over the puddle, both
//   halves' foam wearing off, the meter ticking; leaf-and-sand: the deck brush over both clumps
//   of mud on the fence, two spots and the meter two frames a move), with every frame action
//   the move runs;
// - each level's busiest frames drawn at 1280 x 800 (the well-done panel zooming in while the
//   star burst flies and the animal comes in; the five leaves breathing while one falls into the
//   bin), with the frame tick before them;
// - as the references of the same run, the stall's still frame drawn whole and a bare
//   full-screen copy of a 1280 x 800 surface.
// The set-up reaches the screens the quick way (it sets frames and runs steps); the play-throughs
// in tests/games/ reach them by pointer input.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "app/app.h"
#include "games/horsefarm/horsefarm.h"
#include "games/horsefarm/leaf_sand.h"
#include "games/horsefarm/single_spot.h"
#include "media/renderer.h"
#include "platform/headless/driver.h"
#include "template/controls.h"

namespace {

using headless::PointerAction;

struct Farm {
  app::App app;
  std::unique_ptr<headless::Driver> driver;

  // Opens the level of `icon`, the levels before it counted as done, and starts it.
  Farm(int w, int h, const char* icon = "iconMc3") {
    headless::Options options;
    options.width = w;
    options.height = h;
    options.assets = PLAYNOOK_ASSETS_DIR;
    driver = std::make_unique<headless::Driver>(options, [this](rt::Stage& s) { app.start(s); });
    app.addCommands(*driver);
    driver->execute("ads ready off");
    driver->wait(1);
    driver->click("icon1");
    driver->wait(2500);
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
  rt::Clip& clip(const char* path) { return farm().findClip(path); }
};

void BM_SingleSpotScrubMoveOverThePuddle(benchmark::State& state) {
  Farm f(1280, 800);
  // The mop in hand over the puddle, both halves of it foamed.
  f.clip("toolset01").gotoAndStop(5);
  f.clip("toolset01").setX(720);
  tmpl::offerControl(f.farm(), f.clip("toolset01.tool8"));
  f.driver->frames(1);
  f.driver->down("tool8");
  f.driver->wait(1000);
  auto foamed = [&] {
    f.clip("bgmc13.dustmc.dut4").gotoAndStop(2);
    f.clip("barMc1.bar").gotoAndStop(1);
    for (const char* foam : {"bgmc13.sp41", "bgmc13.sp42"}) f.clip(foam).gotoAndStop(25);
  };
  foamed();
  const rt::Point at = f.clip("bgmc13.dustmc.dut4").bounds().centre();
  int moves = 0;
  for (auto _ : state) {
    f.driver->pointer(PointerAction::Move, {at.x + (moves % 2 ? 2.0 : -2.0), at.y});
    if (++moves == 190) {  // short of the meter's end
      state.PauseTiming();
      foamed();
      moves = 0;
      state.ResumeTiming();
    }
  }
  if (f.clip("dragMc").currentFrame() != 56) state.SkipWithError("the mop left the hand");
}

void BM_SingleSpotWellDoneFrame(benchmark::State& state) {
  Farm f(1280, 800);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 800);
  media::drawStage(target, f.driver->stage());
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 20 == 0) {  // the zoom runs 0.8 s: start it again
      state.PauseTiming();
      f.clip("horsemc").setX(1300);
      f.level().stepthree008();
      f.level().stepthree0010();
      state.ResumeTiming();
    }
    f.driver->frames(1);
    media::drawStage(target, f.driver->stage());
    cairo_surface_flush(target);
  }
  cairo_surface_destroy(target);
}

void BM_LeafSandScrubMoveOverTheFenceMud(benchmark::State& state) {
  Farm f(1280, 800, "iconMc1");
  // The deck brush in hand where it covers both clumps of mud.
  f.clip("toolset01").gotoAndStop(4);
  f.clip("toolset01").setX(720);
  tmpl::offerControl(f.farm(), f.clip("toolset01.tool4"));
  f.driver->frames(1);
  f.driver->down("tool4");
  f.driver->wait(1000);
  auto muddy = [&] {
    for (const char* spot : {"bgmc11.dustmc.dut21", "bgmc11.dustmc.dut22"}) f.clip(spot).gotoAndStop(2);
    f.clip("barMc1.bar").gotoAndStop(1);
  };
  muddy();
  const rt::Rect a = f.clip("bgmc11.dustmc.dut21").bounds(), b = f.clip("bgmc11.dustmc.dut22").bounds();
  const rt::Point both{(a.x1 + b.x0) / 2, (a.centre().y + b.centre().y) / 2};
  int moves = 0;
  for (auto _ : state) {
    f.driver->pointer(PointerAction::Move, {both.x + (moves % 2 ? 2.0 : -2.0), both.y});
    if (++moves == 190) {  // short of the meter's end
      state.PauseTiming();
      muddy();
      moves = 0;
      state.ResumeTiming();
    }
  }
  if (f.clip("barMc1.bar").currentFrame() < 3) state.SkipWithError("the brush did not reach both clumps");
  if (f.clip("dragMc").currentFrame() != 35) state.SkipWithError("the brush left the hand");
}

void BM_LeafSandWellDoneFrame(benchmark::State& state) {
  Farm f(1280, 800, "iconMc1");
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 800);
  media::drawStage(target, f.driver->stage());
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 20 == 0) {  // the zoom runs 0.8 s: start it again
      state.PauseTiming();
      f.clip("horsemc").setX(1300);
      f.leafSand().stepthree091();
      f.leafSand().stepthree010();
      state.ResumeTiming();
    }
    f.driver->frames(1);
    media::drawStage(target, f.driver->stage());
    cairo_surface_flush(target);
  }
  cairo_surface_destroy(target);
}

// The five leaves offered and breathing while one after another falls into the bin.
void BM_LeafSandLeafIntoTheBinFrame(benchmark::State& state) {
  Farm f(1280, 800, "iconMc1");
  f.driver->wait(1000);  // the bin in, the leaves offered
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 800);
  media::drawStage(target, f.driver->stage());
  rt::Clip& bin = f.clip("dustbin01");
  for (auto _ : state) {
    if (bin.currentFrame() == 1) {
      state.PauseTiming();
      f.farm().leafval = 1 + f.driver->stage().frameCount() % 5;
      bin.gotoAndPlay(21);
      state.ResumeTiming();
    }
    f.driver->frames(1);
    media::drawStage(target, f.driver->stage());
    cairo_surface_flush(target);
  }
  cairo_surface_destroy(target);
}

// The stall with nothing moving, drawn whole: what every frame of the screen costs before
// anything of the level animates.
void BM_SingleSpotStillFrame(benchmark::State& state) {
  Farm f(1280, 800);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 800);
  for (auto _ : state) {
    f.driver->frames(1);
    media::drawStage(target, f.driver->stage());
    cairo_surface_flush(target);
  }
  cairo_surface_destroy(target);
}

// The reference: one full-screen copy of a 1280 x 800 picture onto the window surface.
void BM_FullScreenCopy1280x800(benchmark::State& state) {
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 800);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 800);
  cairo_t* cr = cairo_create(target);
  for (auto _ : state) {
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(target);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
}

BENCHMARK(BM_SingleSpotScrubMoveOverThePuddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleSpotWellDoneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeafSandScrubMoveOverTheFenceMud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeafSandWellDoneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeafSandLeafIntoTheBinFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleSpotStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenCopy1280x800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
