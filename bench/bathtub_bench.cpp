// The dog-house bathtub level on the headless app with the built modules:
// - one scrub move over its busiest step: the tub rubbed in its close view, each move advancing
//   the meter with its tick actions, the oil, the suds and the tub's grime; and one over the
//   second wall, where the move tests both walls' zones before it advances the wall, its meter
//   and the foam laid over it;
// - its busiest frames at 1280 x 800, ticked and drawn whole: the room zooming onto the tub, with
//   the germs on it, as the tub's phase begins;
// - as the reference of the same run, a full-screen copy of a 1280 x 800 surface.
// The set-up reaches the screens the quick way (it shows clips and takes the tool itself); the
// play-throughs in tests/games/ reach them by pointer input.
#include <string>

#include "bench/level_bench.h"
#include "games/doghouse/bathtub.h"
#include "template/room_zoom.h"

namespace {

constexpr int kW = 1280, kH = 800;
constexpr int kTubSponge = 11, kWallBrush = 18;
constexpr tmpl::View kTub{-613, -354, 1.5, 1.5};

// The bathtub's screen with the litter in the bin and the tasks before the tub done.
struct Bathtub : bench::GameScreen {
  Bathtub() : GameScreen("icon2", kW, kH) {
    driver->execute("goto level2");
    driver->wait(100);
    for (int i = 1; i <= 5; ++i) clip("mainBG.t" + std::to_string(i)).gotoAndStop(3);
    for (const char* spot : {"mainBG.water01", "mainBG.water02", "mainBG.dirt.dirt1", "mainBG.dirt.dirt2"})
      clip(spot).gotoAndStop(100);
    driver->frames(1);
  }
  void toView(const tmpl::View& v) {
    rt::Clip& room = clip("mainBG");
    room.setPosition(v.x, v.y);
    room.setScaleX(v.scaleX);
    room.setScaleY(v.scaleY);
  }
  doghouse::BathtubLevel& level() { return *game().level<doghouse::BathtubLevel>(); }
  // The progress panel in on the meter's frame, the tool in hand over `zone`.
  rt::Point takeOver(int progressFrame, int tool, const std::string& zone) {
    clip("barMc").gotoAndStop(progressFrame);
    clip("barMc").setVisible(true);
    const rt::Point at = clip(zone).bounds().centre();
    driver->pointer(headless::PointerAction::Move, at);
    level().carriedTool().take(tool);
    return at;
  }
};

void BM_BathtubScrubMoveOverTheTub(benchmark::State& state) {
  Bathtub b;
  b.toView(kTub);
  rt::Clip& oil = b.clip("mainBG.tubMC.oilMc");
  oil.setVisible(true);
  oil.gotoAndStop(55);
  const rt::Point at = b.takeOver(2, kTubSponge, "mainBG.tubMC.oilMc");
  rt::Clip& meter = b.clip("barMc.loaderClip12");
  // Short of the meter's end frame, the rub starts again.
  bench::scrubMoves(state, b, at, 95, [&] {
    meter.gotoAndStop(1);
    oil.gotoAndStop(55);
    b.clip("mainBG.tubMC.bubble").gotoAndStop(1);
    b.clip("mainBG.tubMC.dirty").gotoAndStop(1);
  });
  if (b.level().carriedTool().frame() != kTubSponge) state.SkipWithError("the tool left the hand");
}

void BM_BathtubScrubMoveOverTheSecondWall(benchmark::State& state) {
  Bathtub b;
  b.clip("mainBG.wall1").gotoAndStop(100);
  for (const char* foam : {"wall1", "wall2"}) {
    b.clip(foam).setVisible(true);
    b.clip(foam).gotoAndStop(22);
  }
  const rt::Point at = b.takeOver(1, kWallBrush, "mainBG.wall2.hit");
  rt::Clip& wall = b.clip("mainBG.wall2");
  rt::Clip& meter = b.clip("barMc.loaderClip11");
  // Short of the wall's clean frame, it starts again (the meter half full, as the second wall
  // finds it).
  bench::scrubMoves(state, b, at, 95, [&] {
    wall.gotoAndStop(1);
    meter.gotoAndStop(100);
    b.clip("wall2").gotoAndStop(22);
  });
  if (b.level().carriedTool().frame() != kWallBrush) state.SkipWithError("the tool left the hand");
}

// The room comes close onto the tub, with the germs on it.
void BM_BathtubRoomZoomingOntoTheTub(benchmark::State& state) {
  Bathtub b;
  for (int i = 1; i <= 3; ++i) b.clip("mainBG.germ" + std::to_string(i)).setVisible(true);
  tmpl::RoomZoom zoom(b.game(), {.room = "mainBG"});
  // The zoom runs 1 s: it starts again from the room's own view.
  bench::framesOfASecond(state, b, [&] {
    b.toView({0, 0, 1, 1});
    zoom.to(kTub);
  });
}

void BM_FullScreenCopy1280x800(benchmark::State& state) { bench::fullScreenCopy(state, kW, kH); }

BENCHMARK(BM_BathtubScrubMoveOverTheTub)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BathtubScrubMoveOverTheSecondWall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BathtubRoomZoomingOntoTheTub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenCopy1280x800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
