// The cat-house window-and-toilet level on the headless app: one scrub move over its busiest step
// (the sill and the stain under it wiped together, each move advancing both spots, their meter
// twice and the stain's drips, with the meter's tick actions), and its busiest frames at
// 1280 x 800 (a frame tick and the whole screen drawn): the room with the praise bubble bouncing
// in and the tool panel sliding, and the toilet close-up with the flush's swirl turning. A bare
// full-screen blit of the same size is the reference.
#include "bench/level_bench.h"
#include "games/cathouse/window_toilet.h"

namespace {

constexpr int kScreenW = 1280, kScreenH = 800;

// The app on the cat-house's window-and-toilet level.
struct LevelScreen : bench::GameScreen {
  LevelScreen() : GameScreen("icon3", kScreenW, kScreenH) {
    driver->execute("goto level1");
    driver->wait(1500);
    // The intro panel put away without starting the bin step, which would stand where the tool
    // panel comes in.
    app.game()->find("finaltext1").setVisible(false);
  }

  cathouse::WindowToiletLevel& level() { return *game().level<cathouse::WindowToiletLevel>(); }
  rt::Point centreOf(const char* path) { return game().find(path).bounds().centre(); }
};

void BM_WindowToiletScrubMoveOverTheSillAndTheStain(benchmark::State& state) {
  LevelScreen screen;
  screen.level().funAA78();  // the tool panel comes in on the sill's page and offers its wipe
  screen.driver->wait(1500);
  screen.driver->pointer(headless::PointerAction::Down, screen.centreOf("dustPanelM.toolSc12"));
  screen.driver->wait(1000);
  // Where the sill's zone and the stain's meet, the cloth's hit area lies over both.
  const rt::Rect sill = screen.app.game()->find("bgM1.sdust1.hit").bounds();
  const rt::Point both{sill.x1, sill.y1 - 2};
  rt::Clip& sdust = screen.clip("bgM1.sdust1");
  rt::Clip& udust = screen.clip("bgM1.udust1");
  int64_t moves = 0, advanced = 0;
  for (auto _ : state) {
    if (sdust.currentFrame() >= 190) {  // start the wipe again before it ends the task
      state.PauseTiming();
      sdust.gotoAndStop(4);
      udust.gotoAndStop(4);
      screen.clip("bgM1.udust2").gotoAndStop(1);
      screen.clip("loadMcc.ldM8").gotoAndStop(1);
      state.ResumeTiming();
    }
    const int before = sdust.currentFrame() + udust.currentFrame();
    screen.stage().pointerMove({both.x + (moves % 2), both.y});
    advanced += sdust.currentFrame() + udust.currentFrame() - before;
    ++moves;
  }
  state.counters["spotsPerMove"] = static_cast<double>(advanced) / static_cast<double>(moves);
}

void BM_WindowToiletRoomFrameWithPraiseAndPanels(benchmark::State& state) {
  LevelScreen screen;
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 36 == 0) {
      state.PauseTiming();
      screen.level().funAA71();  // the praise bubble bounces in; 2.8 s later the tool panel slides
      screen.level().funAA72();
      state.ResumeTiming();
    }
    screen.frame();
  }
}

void BM_WindowToiletCloseUpFrameWithTheFlush(benchmark::State& state) {
  LevelScreen screen;
  screen.level().funAB1();
  screen.driver->wait(1000);
  rt::Clip& dirt = screen.clip("toilet_mc.toidust_mc");
  for (auto _ : state) {
    if (dirt.currentFrame() < 333 || dirt.currentFrame() >= 360) {
      state.PauseTiming();
      dirt.gotoAndPlay(333);
      state.ResumeTiming();
    }
    screen.frame();
  }
}

// The reference: one full-screen copy of a surface of the same size.
void BM_BareFullScreenBlit(benchmark::State& state) { bench::fullScreenCopy(state, kScreenW, kScreenH); }

BENCHMARK(BM_WindowToiletScrubMoveOverTheSillAndTheStain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowToiletRoomFrameWithPraiseAndPanels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowToiletCloseUpFrameWithTheFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFullScreenBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
