// The horse-farm's single-spot level on the real app and module, headless:
// - one scrub move over its busiest step (the mop over the puddle, both halves' foam wearing
//   off, the meter ticking), with every frame action the move runs;
// - its busiest frame drawn at 1280 x 800 (the well-done panel zooming in while the star burst
//   flies and the pony comes in), with the frame tick before it;
// - as the references of the same run, the stall's still frame drawn whole and a bare
//   full-screen copy of a 1280 x 800 surface.
// The set-up reaches the screens the quick way (it sets frames and runs steps); the play-throughs
// in tests/games/ reach them by pointer input.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "app/app.h"
#include "bench/level_bench.h"
#include "games/horsefarm/horsefarm.h"
#include "games/horsefarm/single_spot.h"
#include "media/renderer.h"
#include "platform/headless/driver.h"
#include "template/controls.h"

namespace {

using headless::PointerAction;

struct Farm {
  app::App app;
  std::unique_ptr<headless::Driver> driver;

  Farm(int w, int h) {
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
    driver->click("iconMc3");
    driver->wait(2500);
    driver->click("nxt001");
    driver->wait(2500);
  }
  horsefarm::HorseFarmRoot& farm() { return dynamic_cast<horsefarm::HorseFarmRoot&>(*app.game()); }
  horsefarm::SingleSpotLevel& level() { return *farm().level<horsefarm::SingleSpotLevel>(); }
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
void BM_FullScreenCopy1280x800(benchmark::State& state) { bench::fullScreenCopy(state, 1280, 800); }

BENCHMARK(BM_SingleSpotScrubMoveOverThePuddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleSpotWellDoneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleSpotStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenCopy1280x800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
