// The kitchen's costs, in the real app with its built module, on one core:
// - one scrub move over the busiest step (the five spots' scrub, their layers and the meter
//   running), the frame actions it runs included;
// - the busiest kitchen frames at 1280 x 800 -- the room zooming, three panels sliding, five
//   treatment clips playing -- each a frame tick and a full redraw of the screen;
// - a bare full-screen blit at 1280 x 800, the floor the frames are compared with.
//   pn_bench_kitchen ASSETS_DIR [benchmark flags]
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "games/cathouse/kitchen.h"
#include "media/renderer.h"
#include "platform/headless/driver.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
std::string gAssets;

// The app on the kitchen with its intro closed.
struct KitchenScene {
  app::App app;
  std::unique_ptr<headless::Driver> driver;
  cathouse::KitchenLevel* kitchen = nullptr;

  KitchenScene() {
    headless::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.assets = gAssets;
    options.out = "/tmp";
    driver = std::make_unique<headless::Driver>(options, [this](rt::Stage& s) { app.start(s); });
    app.addCommands(*driver);
    driver->execute("ads ready off");
    driver->wait(1);
    driver->click("icon3");
    driver->wait(2500);
    driver->execute("goto level2");
    driver->wait(1600);
    driver->click("nextBut1");
    driver->wait(1600);
    kitchen = app.game() ? app.game()->level<cathouse::KitchenLevel>() : nullptr;
  }
  tmpl::GameRoot& root() { return *app.game(); }
  rt::Clip& clip(const char* path) { return root().findClip(path); }
  rt::Stage& stage() { return driver->stage(); }
};

// The five spots of step 9 under the scrub tool, the room in its close view, the meter running.
void BM_KitchenScrubMove(benchmark::State& state) {
  KitchenScene scene;
  if (scene.kitchen == nullptr) {
    state.SkipWithError("the kitchen did not open");
    return;
  }
  rt::Clip& room = scene.clip("bgT");
  room.setPosition(-167, -130);
  room.setScale(1.15);
  for (int i = 1; i <= 5; ++i) room.findClip("dustR" + std::to_string(i)).gotoAndStop(4);
  scene.clip("loadMc").gotoAndStop(6);
  const rt::Point at = room.find("dustR1.hit").bounds().centre();
  scene.stage().pointerMove(at);
  scene.clip("dragMc").gotoAndStop(19);
  scene.stage().startDrag(scene.clip("dragMc"));
  int moves = 0;
  for (auto _ : state) {
    scene.stage().pointerMove({at.x + (moves % 2 ? 2 : -2), at.y});
    // Keep the spot below its limit: a fresh layer and meter now and then, as a new task has.
    if (++moves % 140 == 0) {
      room.findClip("dustR1").gotoAndStop(2);
      room.findClip("dustR1").gotoAndStop(4);
      scene.clip("loadMc").gotoAndStop(5);
      scene.clip("loadMc").gotoAndStop(6);
    }
  }
  state.counters["layer"] = room.findClip("dustR1.aa").currentFrame();
}
BENCHMARK(BM_KitchenScrubMove)->Unit(benchmark::kMicrosecond);

// One frame tick and a full redraw while the room zooms in, the tool, hint and progress panels
// slide and the five spots' treatments play, started again every 24 frames (the zoom's second).
void BM_KitchenBusiestFrame(benchmark::State& state) {
  KitchenScene scene;
  if (scene.kitchen == nullptr) {
    state.SkipWithError("the kitchen did not open");
    return;
  }
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  auto restart = [&] {
    rt::Clip& room = scene.clip("bgT");
    room.setPosition(0, 0);
    room.setScale(1);
    scene.kitchen->zoominFuns1();
    rt::Tweens& tweens = scene.stage().tweens();
    tweens.fromTo(scene.clip("dustPanel"), rt::Property::X, 73, -200, 0.8, rt::Ease::StrongOut);
    tweens.fromTo(scene.clip("hintMc"), rt::Property::X, -300, 66, 0.8, rt::Ease::StrongOut);
    tweens.fromTo(scene.clip("loadMc"), rt::Property::X, 1100, 771, 0.8, rt::Ease::StrongOut);
    scene.clip("hintMc").gotoAndStop(5);
    scene.clip("loadMc").gotoAndStop(6);
    for (int i = 1; i <= 5; ++i) {
      rt::Clip& spot = room.findClip("dustR" + std::to_string(i));
      spot.gotoAndStop(2);
      spot.gotoAndStop(3);  // a fresh treatment clip, playing
    }
  };
  std::vector<double> times;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 24 == 0) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    scene.stage().runFrames(1);
    media::drawStage(target, scene.stage());
    cairo_surface_flush(target);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count());
  }
  // The first zoom rasterises the room at its close view once; every later one finds it kept.
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["worst_ms"] = times.back();
  cairo_surface_destroy(target);
}
BENCHMARK(BM_KitchenBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(480);

// The floor: one full-screen image painted onto a surface of the same size.
void BM_BareFullScreenBlit(benchmark::State& state) {
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(target);
  for (auto _ : state) {
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_surface_flush(target);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
}
BENCHMARK(BM_BareFullScreenBlit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s ASSETS_DIR [benchmark flags]\n", argv[0]);
    return 2;
  }
  gAssets = argv[1];
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
