// The kitchen's costs, in the real app with its built module, on one core:
// - one scrub move over the busiest step (the five spots' scrub, their layers and the meter
//   running), the frame actions it runs included;
// - the busiest kitchen frames at 1280 x 800 -- the room zooming, three panels sliding, five
//   treatment clips playing -- each a frame tick and a full redraw of the screen;
// - a bare full-screen blit at 1280 x 800, the floor the frames are compared with.
#include <string>

#include "bench/level_bench.h"
#include "games/cathouse/kitchen.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// The app on the kitchen with its intro closed.
struct KitchenScene : bench::GameScreen {
  cathouse::KitchenLevel* kitchen = nullptr;

  KitchenScene() : GameScreen("icon3", kWidth, kHeight) {
    driver->execute("goto level2");
    driver->wait(1600);
    driver->click("nextBut1");
    driver->wait(1600);
    kitchen = app.game() ? app.game()->level<cathouse::KitchenLevel>() : nullptr;
  }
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
  // Keeps the spot below its limit: a fresh layer and meter now and then, as a new task has.
  bench::scrubMoves(state, scene, at, 140, [&] {
    room.findClip("dustR1").gotoAndStop(2);
    room.findClip("dustR1").gotoAndStop(4);
    scene.clip("loadMc").gotoAndStop(5);
    scene.clip("loadMc").gotoAndStop(6);
  });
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
  bench::framesOfASecond(state, scene, restart);
}
BENCHMARK(BM_KitchenBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(480);

// The floor: one full-screen image painted onto a surface of the same size.
void BM_BareFullScreenBlit(benchmark::State& state) { bench::fullScreenCopy(state, kWidth, kHeight); }
BENCHMARK(BM_BareFullScreenBlit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
