// The cat-house cupboard level on the headless app with the built modules:
// - one scrub move over its busiest step: the three wall patches rubbed, the room zoomed onto
//   them, the tool over the third patch (so that the move tests all three zones before it
//   advances the patch, its meter with the meter's tick actions and the patch's wall foam, and
//   the move handler's end check);
// - its busiest frames at 1280 x 800, ticked and drawn whole, where every clip of the room is
//   drawn at a new scale each frame: the room zooming onto the walls as their foam is taken (the
//   litter binned and the first stains clean, as the child leaves them; the three patches and
//   their foams showing), and zooming back from the clean walls while the praise bubble zooms in;
// - as the reference of the same run, a full-screen copy of a 1280 x 800 surface.
// The set-up reaches the screens the quick way (it shows clips and takes the tool itself); the
// play-throughs in tests/games/ reach them by pointer input.
#include <string>

#include "bench/level_bench.h"
#include "games/cathouse/cupboard.h"
#include "template/praise.h"
#include "template/room_zoom.h"

namespace {

constexpr int kW = 1280, kH = 800;
constexpr int kWallTool = 14;
constexpr tmpl::View kWalls{-650, -209, 1.8, 1.8};

// The cupboard's screen as phase 4 finds it: the litter in the bin, the water marks and the first
// four stains clean, their foams gone; the room zoomed onto the walls.
struct Cupboard : bench::GameScreen {
  Cupboard() : GameScreen("icon3", kW, kH) {
    driver->execute("goto level3");
    driver->wait(100);
    for (int i = 1; i <= 7; ++i) clip("mainBG.t" + std::to_string(i)).gotoAndStop(3);
    for (int i = 1; i <= 4; ++i) clip("mainBG.dirt" + std::to_string(i)).gotoAndStop(100);
    clip("mainBG.water01").gotoAndStop(200);
    toWalls();
    driver->frames(1);
  }
  void toWalls() {
    rt::Clip& room = clip("mainBG");
    room.setPosition(kWalls.x, kWalls.y);
    room.setScaleX(kWalls.scaleX);
    room.setScaleY(kWalls.scaleY);
  }
  void toRoom() {
    rt::Clip& room = clip("mainBG");
    room.setPosition(0, 0);
    room.setScaleX(1);
    room.setScaleY(1);
  }
  cathouse::CupboardLevel& level() { return *game().level<cathouse::CupboardLevel>(); }
};

void BM_CupboardScrubMoveOverTheThirdWallPatch(benchmark::State& state) {
  Cupboard c;
  c.clip("barMc").gotoAndStop(4);
  c.clip("barMc").setVisible(true);
  for (const char* foam : {"mainBG.wall1", "mainBG.wall2", "mainBG.wall3"}) {
    c.clip(foam).setVisible(true);
    c.clip(foam).gotoAndStop(21);
  }
  const rt::Point at = c.clip("mainBG.dirt7").bounds().centre();
  c.driver->pointer(headless::PointerAction::Move, at);
  c.level().carriedTool().take(kWallTool);
  rt::Clip& patch = c.clip("mainBG.dirt7");
  rt::Clip& meter = c.clip("barMc.loaderClip13");
  // Short of the patch's clean frame, it starts again.
  bench::scrubMoves(state, c, at, 95, [&] {
    patch.gotoAndStop(1);
    meter.gotoAndStop(1);
    c.clip("mainBG.wall3").gotoAndStop(21);
  });
  if (c.level().carriedTool().frame() != kWallTool) state.SkipWithError("the tool left the hand");
}

// The room comes close onto the walls, whose patches and foam rings show.
void BM_CupboardRoomZoomingOntoTheWalls(benchmark::State& state) {
  Cupboard c;
  for (int i = 1; i <= 3; ++i) c.clip("mainBG.wall" + std::to_string(i)).setVisible(true);
  tmpl::RoomZoom zoom(c.game(), {.room = "mainBG"});
  // The zoom runs 1 s: it starts again from the room's own view.
  bench::framesOfASecond(state, c, [&] {
    c.toRoom();
    zoom.to(kWalls);
  });
}

// The walls clean, the room zooms back while the praise comes in.
void BM_CupboardRoomZoomingBackWithThePraise(benchmark::State& state) {
  Cupboard c;
  for (int i = 5; i <= 7; ++i) c.clip("mainBG.dirt" + std::to_string(i)).gotoAndStop(100);
  tmpl::RoomZoom zoom(c.game(), {.room = "mainBG"});
  tmpl::Praise praise(c.game(), {.bubble = "dreamMc1"});
  const tmpl::View room{0, 0, 1, 1};  // where the room stands on entry
  // The zoom runs 1 s: it starts again from the walls.
  bench::framesOfASecond(state, c, [&] {
    c.toWalls();
    zoom.to(room);
    praise.show(3);
  });
}

// The same screen standing still, drawn whole: what every frame costs before anything moves.
void BM_CupboardStillFrame(benchmark::State& state) {
  Cupboard c;
  for (auto _ : state) c.frame();
}

void BM_FullScreenCopy1280x800(benchmark::State& state) { bench::fullScreenCopy(state, kW, kH); }

BENCHMARK(BM_CupboardScrubMoveOverTheThirdWallPatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CupboardRoomZoomingOntoTheWalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CupboardRoomZoomingBackWithThePraise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CupboardStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenCopy1280x800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
