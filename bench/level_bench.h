// What the level benchmarks share: the app on its built modules, headless at a screen size, with
// one game open on its start page; a frame ticked and drawn whole; and the reference every level
// figure is read against, one full-screen copy of a surface of the same size.
#pragma once

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "media/renderer.h"
#include "platform/headless/driver.h"

namespace bench {

struct GameScreen {
  app::App app;
  std::unique_ptr<headless::Driver> driver;
  cairo_surface_t* target;

  // Opens the game of the launcher icon `icon` ("icon1" horse farm, "icon2" dog house, "icon3"
  // cat house) on a w x h screen.
  GameScreen(const char* icon, int w, int h) : target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
    headless::Options options;
    options.width = w;
    options.height = h;
    options.assets = PLAYNOOK_ASSETS_DIR;
    options.out = "/tmp";
    driver = std::make_unique<headless::Driver>(options, [this](rt::Stage& s) { app.start(s); });
    app.addCommands(*driver);
    driver->execute("ads ready off");
    driver->wait(1);
    driver->click(icon);
    driver->wait(2500);
  }
  ~GameScreen() { cairo_surface_destroy(target); }
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  rt::Stage& stage() { return driver->stage(); }
  tmpl::GameRoot& game() { return *app.game(); }
  rt::Clip& clip(const std::string& path) { return game().findClip(path); }
  // A clip found by its instance name alone, wherever it stands on the screen.
  rt::Clip& named(const std::string& name) { return *driver->find(name).asClip(); }

  // Waits on the virtual clock until `name` is there and offered (controls come and go); throws
  // when it is not within 15 s.
  void waitOffered(const std::string& name) {
    const auto offered = [&] {
      try {
        return driver->find(name).buttonMode();
      } catch (const headless::CommandError&) {
        return false;
      }
    };
    for (int waited = 0; !offered(); waited += 50) {
      if (waited > 15000) throw headless::CommandError(name + " is never offered");
      driver->wait(50);
    }
  }
  // The child's carry: `item` pressed once it is offered, moved to `target` and let go there.
  void carry(const std::string& item, const std::string& target) {
    waitOffered(item);
    driver->down(item);
    driver->move(target);
    driver->up(target);
  }
  // One frame tick and the whole screen drawn.
  void frame() {
    stage().runFrames(1);
    media::drawStage(target, stage(), 0xFF000000);
    cairo_surface_flush(target);
  }
};

// Scrub moves to and fro by 2 pixels about `at`, the pointer's moves as the child makes them;
// whenever `due()` holds after a move, `restart()`, untimed, puts the rub back before it could end.
template <class Due, class Restart>
void scrubMovesUntil(benchmark::State& state, GameScreen& screen, rt::Point at, Due due, Restart restart) {
  int moves = 0;
  for (auto _ : state) {
    screen.driver->pointer(headless::PointerAction::Move, {at.x + (moves++ % 2 ? 2.0 : -2.0), at.y});
    if (due()) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
  }
}
// The same, restarted every `restartEvery` moves.
inline void scrubMoves(benchmark::State& state, GameScreen& screen, rt::Point at, int restartEvery,
                       const std::function<void()>& restart) {
  int moves = 0;
  scrubMovesUntil(state, screen, at, [&] { return ++moves % restartEvery == 0; }, restart);
}
// The reference of a scrub move: the same moves about `at`, where they scrub nothing.
inline void movesThatScrubNothing(benchmark::State& state, GameScreen& screen, rt::Point at) {
  scrubMovesUntil(state, screen, at, [] { return false; }, [] {});
}

// Frames ticked and drawn whole while something runs for a second (a room's zoom); `restart`,
// untimed, starts it again every 24 frames. The median, 95th percentile and worst frame go into
// the counters: the first round rasterises what later rounds find kept.
inline void framesOfASecond(benchmark::State& state, GameScreen& screen, const std::function<void()>& restart) {
  std::vector<double> times;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 24 == 0) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    screen.frame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["worst_ms"] = times.back();
}

// The reference: one full-screen copy of an opaque w x h picture, so that the copy is a real one.
inline void fullScreenCopy(benchmark::State& state, int w, int h) {
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  {
    cairo_t* fill = cairo_create(source);
    cairo_set_source_rgb(fill, 1, 0.8, 0.6);
    cairo_paint(fill);
    cairo_destroy(fill);
  }
  cairo_t* cr = cairo_create(target);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (auto _ : state) {
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(target);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
}

}  // namespace bench
