// Runtime costs: a frame tick over 1,000 clips, a pointer move through that tree, many delays.
#include <benchmark/benchmark.h>

#include "runtime/clip.h"
#include "runtime/stage.h"
#include "runtime/symbol.h"

namespace {

// Accepts every call and keeps no state, so no audio work enters the timings. Each play returns
// the same id, and nothing is ever reported as playing.
class SilentSound : public rt::SoundOutput {
 public:
  rt::PlaybackId play(const rt::SoundAsset&, std::string_view, int, double) override { return 1; }
  void stop(rt::PlaybackId, std::string_view) override {}
  void setVolume(rt::PlaybackId, std::string_view, double) override {}
  void stopAll() override {}
  bool isPlaying(rt::PlaybackId) const override { return false; }
};
class Quiet : public rt::Services {
 public:
  rt::SoundOutput& sound() override { return silent; }
  SilentSound silent;
};

// 40 panels of 24 playing 60-frame clips, each clip one keyed graphic: 1,000 clips in all.
struct Scene {
  // Must stay declared before the stage: members are built in declaration order and the stage is
  // constructed from it.
  Quiet services;
  rt::Stage stage{800, 600, services};
  std::shared_ptr<rt::Library> lib = rt::Library::make();

  Scene() {
    rt::Symbol art;
    art.name = "art";
    art.artwork = std::make_shared<rt::ShapeArtwork>(rt::ShapeArtwork::Form::Ellipse, rt::Rect::xywh(0, 0, 16, 16), 0xFF3366CCu);
    lib->define(art);
    rt::Symbol spot;
    spot.name = "spot";
    spot.frames = 60;
    rt::Placement p{"art", "look", 1, 60, {}};
    // Keys at both ends of the 60 frames with different values, so the look changes as the clip
    // plays instead of standing still.
    p.keys = {{1, {}, true}, {60, {0, 0, 1, 1, 0, 0.2, true}, true}};
    spot.placements = {p};
    lib->define(spot);
    rt::Symbol panel;
    panel.name = "panel";
    for (int i = 0; i < 24; ++i) {
      rt::Placement c{"spot", "spot" + std::to_string(i), 1, 1, {}};
      // Six columns and four rows, 20 apart; the row comes from integer division before the
      // conversion to double. i = 23 lands at 100, 60.
      c.keys = {{1, {double(i % 6) * 20, double(i / 6) * 20, 1, 1, 0, 1, true}, true}};
      panel.placements.push_back(c);
    }
    lib->define(panel);
    // Each panel brings its 24 spots, so 40 + 40 * 24 = 1,000 clips. They stand eight to a row,
    // the last at 700, 440.
    for (int i = 0; i < 40; ++i) {
      rt::Clip& c = stage.addChild(lib->createClip("panel"));
      c.setPosition((i % 8) * 100, (i / 8) * 110);
      c.setName("panel" + std::to_string(i));
    }
  }
};

void BM_FrameTick1000Clips(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.stage.runFrames(1);
  state.SetLabel("1,000 playing clips");
}
BENCHMARK(BM_FrameTick1000Clips);

void BM_PointerMove1000Clips(benchmark::State& state) {
  Scene scene;
  int listened = 0;
  scene.stage.addListener(rt::EventType::Move, rt::HandlerKey::named(&scene, "move"),
                          [&](const rt::PointerEvent&) { ++listened; });
  double x = 0;
  for (auto _ : state) {
    // Sweeps 7, 14 and so on up to 805, then starts again at 0, so successive moves never repeat a
    // position.
    x = x >= 799 ? 0 : x + 7;
    scene.stage.pointerMove({x, 300});
  }
  benchmark::DoNotOptimize(listened);
}
BENCHMARK(BM_PointerMove1000Clips);

// Every tick moves every spot's look, so the first move after a tick also rebuilds the boxes
// that pointer searches use: compare with BM_FrameTick1000Clips.
void BM_FrameTickThenPointerMove(benchmark::State& state) {
  // No listener is added here, unlike in BM_PointerMove1000Clips, so the count of delivered moves
  // is not part of this cost.
  Scene scene;
  double x = 0;
  for (auto _ : state) {
    scene.stage.runFrames(1);
    x = x >= 799 ? 0 : x + 7;
    scene.stage.pointerMove({x, 300});
  }
}
BENCHMARK(BM_FrameTickThenPointerMove);

void BM_TenThousandPendingDelays(benchmark::State& state) {
  Quiet services;
  rt::Stage stage{800, 600, services};
  int fired = 0;
  for (auto _ : state) {
    // Delays run from 1 to 4000 and repeat: i = 0 and i = 4000 both wait 1. The first 2000 values
    // are used three times, the rest twice. The advance below equals the longest delay, so no
    // iteration leaves work for the next; raise both together.
    for (int i = 0; i < 10000; ++i) stage.clock().delay(1 + i % 4000, [&] { ++fired; });
    stage.advance(4000);
  }
  benchmark::DoNotOptimize(fired);
  state.SetLabel("schedule and fire 10,000 delays");
}
BENCHMARK(BM_TenThousandPendingDelays);

}  // namespace

BENCHMARK_MAIN();
