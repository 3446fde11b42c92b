// The real screens, frame by frame: the app's composition (launcher, built modules, games) played
// headless on the virtual clock and drawn at 1280 x 800 through the renderer as the window draws
// it -- only where the stage reports damage. A frame's time is what the window spends on it: the
// input of that frame, the tick, taking the damage and drawing it. Each screen prints its median
// and worst frame beside a bare full-window copy measured in the same run.
//
//   pn_bench_screens [--runs N] [--only TEXT]
//
// Adding a screen: append a row to kScreens. `reach` runs first and is not measured (automation
// commands, as the tests write them: "click playBut", "wait 1500", "goto level2"); `play` is the
// measured stretch, each step a command (or none) followed by the frames to measure after it.
// A level's row reaches the level through its select page and plays its busiest step, e.g.
//   {"cat-house kitchen: scrubbing the stove",
//    {"click icon3", "wait 2500", "click playbut", "wait 1500", "click iconMc2", "wait 6000",
//     "down tool1"},
//    {{"move 600 420", 1}, {"move 640 430", 1}, {"move 600 440", 1}, {"up 600 440", 24}}},
// Each run starts a fresh app, so a screen's first frame pays for what it rasterises.
#include <cairo.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "media/renderer.h"
#include "platform/headless/driver.h"
#include "tests/games/kitchen_commands.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr double kFrameBudgetMs = 1000.0 / 24;
constexpr double kMedianAimMs = 4, kWorstAimMs = 2 * kFrameBudgetMs;

struct Step {
  std::string command;  // "" for frames alone
  int frames = 1;
};

struct Screen {
  const char* name;
  std::vector<std::string> reach;
  std::vector<Step> play;
};

// The frames that walk the pointer over each of `names` in turn.
std::vector<Step> walkOver(std::initializer_list<const char*> names, int framesEach) {
  std::vector<Step> steps;
  for (const char* name : names) steps.push_back({std::string("move ") + name, framesEach});
  return steps;
}

std::vector<Step> concat(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> kOpenHorseFarm = {"click icon1", "wait 3000"};
const std::vector<std::string> kOpenDogHouse = {"click icon2", "wait 3000"};
const std::vector<std::string> kOpenCatHouse = {"click icon3", "wait 3000"};

std::vector<std::string> then(std::vector<std::string> a, std::initializer_list<const char*> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The dog-house patch-and-decoration level up to its busiest scrub: the toys into their box, the
// rubbish into the bin, the filler dropped on the four wall patches and the roller taken.
std::vector<std::string> patchLevelRollerTaken() {
  std::vector<std::string> c = then(kOpenDogHouse, {"click playBut", "wait 1500", "click level1Mc", "wait 9000"});
  const auto drag = [&c](const std::string& item, const std::string& to) {
    for (const std::string& k : {"down " + item, "move " + to, "up " + to}) c.push_back(k);
  };
  for (int n = 1; n <= 5; ++n) drag("vs" + std::to_string(n), "tubeMc");
  c.push_back("wait 6000");
  for (int n = 1; n <= 5; ++n) drag("pp" + std::to_string(n), "dustbinMc");
  c.insert(c.end(), {"wait 6000", "down tool1"});
  for (int n = 1; n <= 4; ++n) {
    const std::string patch = "dust" + std::to_string(n);
    c.insert(c.end(), {"move " + patch, "up " + patch, "wait 1500"});
  }
  c.insert(c.end(), {"wait 4500", "down tool2"});
  return c;
}
// ... and on until the patches are clean and the praise has gone: the room's zoom is next.
std::vector<std::string> patchLevelBeforeTheZoom() {
  std::vector<std::string> c = patchLevelRollerTaken();
  for (const char* pair : {"13", "24"}) {
    for (int k = 0; k < 150; ++k) {
      c.push_back(std::string("move dust") + pair[0]);
      c.push_back(std::string("move dust") + pair[1]);
    }
  }
  c.push_back("wait 2990");
  return c;
}

// The dog-house tidy-room level up to its first pour: the rubbish into the bin, the things put
// back, the door opened and the two dryer scrubs done; the soap is next.
std::vector<std::string> tidyRoomBeforeThePour() {
  std::vector<std::string> c = then(kOpenDogHouse, {"goto level3", "wait 8200"});
  const auto drag = [&c](const std::string& item, const std::string& to) {
    for (const std::string& k : {"down " + item, "move " + to, "up " + to}) c.push_back(k);
  };
  for (int n = 1; n <= 5; ++n) {
    drag("t" + std::to_string(n), "arrowMc1.hit1");
    c.push_back("wait 600");
  }
  c.push_back("wait 4000");
  for (int n = 1; n <= 8; ++n) drag("drr" + std::to_string(n), "drr0" + std::to_string(n));
  c.insert(c.end(), {"wait 3500", "click hit11", "wait 2300"});
  for (const char* icon : {"ic01", "ic02"}) {
    c.push_back(std::string("down ") + icon);
    c.insert(c.end(), 199, "move arrowMc1.hit1");
    c.insert(c.end(), {"up 1 1", "wait 4100"});
  }
  return c;
}

// The cat-house window-and-toilet level, entered with "goto": its level icon opens once the
// kitchen before it is done. Its litter binned and its cobweb tool taken, the two cobwebs rubbed
// `strokes` times each, in turn.
const std::vector<std::string> kCatHouseWindowToilet =
    then(kOpenCatHouse, {"click playbut", "wait 1500", "goto level1", "wait 1500"});
std::vector<std::string> windowToiletCobwebTool(int strokes) {
  std::vector<std::string> c = then(kCatHouseWindowToilet, {"click nextBut3", "wait 2200", "click hitAc1", "wait 700"});
  for (const char* piece : {"dus101", "dus102", "dus103", "dus104", "dus105"}) {
    c.insert(c.end(), {std::string("down ") + piece, "move hitAc2", "up hitAc2"});
  }
  c.insert(c.end(), {"wait 5000", "down toolSc1"});
  for (int i = 0; i < strokes; ++i) c.insert(c.end(), {"move tdust1", "move tdust2"});
  return c;
}

// The horse-farm leaf-and-sand level with its five leaves offered, and the steps that drop them
// into the bin one after another, each falling while the others breathe.
const std::vector<std::string> kLeafSandLeaves =
    then(kOpenHorseFarm, {"click playBut", "wait 1500", "click iconMc1", "wait 2500", "click nxt001", "wait 3200"});
std::vector<Step> leavesIntoTheBin() {
  std::vector<Step> steps;
  for (const char* leaf : {"leaf1", "leaf2", "leaf3", "leaf4", "leaf5"}) {
    steps.insert(steps.end(), {{std::string("down ") + leaf, 1}, {"move arrowMc.hit", 1}, {"up arrowMc.hit", 16}});
  }
  steps.push_back({"", 48});  // the last leaf's check, the bin aside and the first tool's page
  return steps;
}

// The horse-farm dirty-water level, entered with "goto": its level icon opens once the
// leaf-and-sand level is done. The steps that drop the rake in the soggy straw, stroke it into a
// bundle and wheel it away, then stroke the wet hay in its rack into a bundle and drop it into
// the bin that came in for it.
const std::vector<std::string> kDirtyWaterFirstTool =
    then(kOpenHorseFarm, {"click playBut", "wait 1500", "goto level2", "wait 1500", "click nxt001", "wait 3500"});
std::vector<Step> strawAndHayAway() {
  std::vector<Step> steps;
  const auto dropOnTheArrow = [&steps](const char* what, int framesAfter) {
    steps.insert(steps.end(), {{std::string("down ") + what, 1}, {"move arrowMc.hit", 1}, {"up arrowMc.hit", framesAfter}});
  };
  const auto stroke = [&steps] {
    steps.insert(steps.end(), {{"down arrowMc.hit1", 1}, {"move arrowMc.hit1", 1}, {"move arrowMc.hit2", 1},
                               {"move arrowMc.hit3", 1}, {"up 1 1", 44}});  // the bundle rolls up and is offered
  };
  dropOnTheArrow("tool7", 26);
  stroke();
  dropOnTheArrow("dd1", 26);
  stroke();
  dropOnTheArrow("dd2", 48);  // the bundle falls in, the bin goes aside, the next tool's page
  return steps;
}

// The commands of a child's hand on a phase-engine level: a tool taken from the panel and the
// finger lifted, `moves` moves over a zone, the tool in hand carried to a target and let go.
void take(std::vector<std::string>& c, const std::string& tool) {
  c.push_back("down " + tool);
  c.push_back("up " + tool);
}
void rub(std::vector<std::string>& c, const std::string& zone, int moves) {
  for (int i = 0; i < moves; ++i) c.push_back("move " + zone);
}
void drop(std::vector<std::string>& c, const std::string& target) {
  for (const char* action : {"move ", "down ", "up "}) c.push_back(action + target);
}
// The pieces t1..tN dropped on the target arrow's zone over the bin.
void binPieces(std::vector<std::string>& c, int pieces) {
  for (int i = 1; i <= pieces; ++i) {
    c.push_back("down mainBG.t" + std::to_string(i));
    c.push_back("move hit1");
    c.push_back("up hit1");
  }
}

// The cupboard level played by commands up to its walls' tool: the litter into the bin, the water
// marks, the two wall stains, the floor stains foamed and rubbed.
std::vector<std::string> cupboardToTheWalls() {
  std::vector<std::string> c = then(kOpenCatHouse, {"goto level3", "wait 8800"});
  binPieces(c, 7);
  c.push_back("wait 6500");
  take(c, "ic01");
  rub(c, "round1", 199);
  c.push_back("wait 4000");
  take(c, "ic010");
  rub(c, "mainBG.dirt1", 99);
  rub(c, "mainBG.dirt2", 99);
  c.push_back("wait 6000");
  take(c, "ic02");
  drop(c, "mainBG.fclean1");
  c.push_back("wait 1900");
  drop(c, "mainBG.fclean2");
  c.push_back("wait 2700");
  take(c, "ic03");
  rub(c, "mainBG.dirt3", 99);
  rub(c, "mainBG.dirt4", 99);
  c.push_back("wait 6000");
  return c;
}

// The dog-house bathtub level through its bin step, the water marks and the two spots, to a
// moment before the room zooms onto the tub.
std::vector<std::string> bathtubBeforeTheTub() {
  std::vector<std::string> c = then(kOpenDogHouse, {"goto level2", "wait 8300"});
  binPieces(c, 5);
  c.push_back("wait 6500");
  take(c, "ic01");
  rub(c, "mainBG.water01", 99);
  rub(c, "mainBG.water02", 99);
  c.push_back("wait 6500");
  take(c, "ic02");
  c.push_back("wait 1100");
  drop(c, "fclean1");
  c.push_back("wait 2600");
  drop(c, "fclean2");
  c.push_back("wait 4200");
  take(c, "ic03");
  rub(c, "dirt.dirt1", 99);
  rub(c, "dirt.dirt2", 99);
  c.push_back("wait 3400");
  return c;
}

// The cat-house kitchen reached by its command script (see tests/games/kitchen_commands.h).
using games::testing::KitchenCommands;
std::vector<std::string> kitchen(const KitchenCommands& k) {
  std::vector<std::string> c = kOpenCatHouse;
  c.insert(c.end(), k.commands().begin(), k.commands().end());
  return c;
}

const std::vector<Screen> kScreens = {
    {"horse-farm start page intro", {}, {{"click icon1", 72}}},
    {"horse-farm select page walk", kOpenHorseFarm,
     concat({{"click playBut", 36}}, walkOver({"iconMc1", "iconMc2", "iconMc3"}, 8))},
    {"horse-farm final page", kOpenHorseFarm, {{"goto finalPage", 60}}},
    {"horse-farm first level's entrance", then(kOpenHorseFarm, {"click playBut", "wait 1500"}),
     {{"click iconMc1", 48}}},
    {"horse-farm leaf-and-sand: the leaves into the bin", kLeafSandLeaves, leavesIntoTheBin()},
    {"horse-farm dirty-water: the straw and the hay carried away", kDirtyWaterFirstTool, strawAndHayAway()},

    {"dog-house start page intro", {}, {{"click icon2", 72}}},
    {"dog-house select page walk", kOpenDogHouse,
     concat({{"click playBut", 36}}, walkOver({"level1Mc", "level2Mc", "level3Mc"}, 8))},
    {"dog-house final page", kOpenDogHouse, {{"goto finalPage", 60}}},
    {"dog-house first level's entrance", then(kOpenDogHouse, {"click playBut", "wait 1500"}),
     {{"click level1Mc", 48}}},
    {"dog-house patch: rolling four patches", patchLevelRollerTaken(),
     concat(walkOver({"dust1", "dust2", "dust3", "dust4"}, 1), walkOver({"dust1", "dust2", "dust3", "dust4"}, 1))},
    {"dog-house patch: the room zooms in", patchLevelBeforeTheZoom(), {{"", 80}}},
    {"dog-house bathtub: entrance, the dog comes in", then(kOpenDogHouse, {"click playBut", "wait 1500"}),
     {{"goto level2", 48}}},
    {"dog-house bathtub: the room zooms onto the tub", bathtubBeforeTheTub(), {{"", 48}}},
    {"dog-house tidy room: the soap taken, the room zooms in and the soap pours", tidyRoomBeforeThePour(),
     {{"down ic03", 30}, {"move liq011.hit", 1}, {"up liq011.hit", 30}}},

    {"cat-house start page intro", {}, {{"click icon3", 72}}},
    {"cat-house select page walk", kOpenCatHouse,
     concat({{"click playbut", 36}}, walkOver({"iconMc1", "iconMc2", "iconMc3"}, 8))},
    {"cat-house final page", kOpenCatHouse, {{"goto finalPage", 60}}},
    // The first level is the kitchen, whose icon the heroine's walk makes playable.
    {"cat-house first level's entrance", then(kOpenCatHouse, {"click playbut", "wait 4500"}),
     {{"click iconMc1", 48}}},
    {"cat-house kitchen: the intro closes, the bin comes in and takes a piece",
     then(kOpenCatHouse, {"goto level2", "wait 1500"}),
     {{"click nextBut1", 36}, {"click hitAc1", 18}, {"down dus1", 1}, {"move hitAc2", 1}, {"up hitAc2", 24}}},
    {"cat-house kitchen: the hob close-up fades in", kitchen(KitchenCommands().toZoomButtons()),
     {{"click Zoom1", 48}}},
    {"cat-house kitchen: the rinse, the praise, the zoom to the fridge",
     kitchen(KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn()), {{"click hitAc9", 168}}},
    {"cat-house kitchen: the fridge opens", kitchen(KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed()
                                                         .showerOn().rinsed()),
     {{"click hitRE1", 48}}},
    {"cat-house kitchen: melting the ice", then(kitchen(KitchenCommands().toZoomButtons().hobOpen().hobCleaned()
                                                           .sinkBrushed().showerOn().rinsed().fridgeOpen()), {"click toolMc3"}),
     concat(walkOver({"iceSc1", "iceSc2", "iceSc3", "iceSc2", "iceSc1", "iceSc2", "iceSc3", "iceSc2"}, 1), {{"", 24}})},
    {"cat-house kitchen: the food strip comes in and scrolls",
     kitchen(KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().rinsed().fridgeOpen().iceMelted()
                 .foodStrip()),
     {{"click Noo1", 30}, {"click Noo1", 30}}},
    {"cat-house window-toilet entrance", then(kOpenCatHouse, {"click playbut", "wait 1500"}), {{"goto level1", 48}}},
    {"cat-house window-toilet cobwebs", windowToiletCobwebTool(190),
     concat(walkOver({"tdust1", "tdust2", "tdust1", "tdust2", "tdust1", "tdust2", "tdust1", "tdust2",
                      "tdust1", "tdust2", "tdust1", "tdust2", "tdust1", "tdust2", "tdust1", "tdust2"}, 1),
            {{"", 96}})},

    {"cat-house cupboard: walls zoom in", cupboardToTheWalls(), {{"down ic04", 1}, {"up ic04", 36}}},
};

// Frames are timed on the thread's own CPU clock: other programs on a busy machine then stretch
// none of them. The full-window copy is timed the same way.
struct Clock {
  using time_point = double;  // ms
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
};
double msSince(Clock::time_point t) { return Clock::now() - t; }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The floor of a drawn frame: one whole window of pixels copied, as a full redraw's last step is.
double fullWindowCopyMs() {
  cairo_surface_t* from = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  // Pixels that cairo does not know to be clear, which it would not copy at all.
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(from));
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  cairo_surface_mark_dirty(from);
  cairo_t* cr = cairo_create(to);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    const Clock::time_point t = Clock::now();
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(to);
    times.push_back(msSince(t));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(to);
  cairo_surface_destroy(from);
  return median(times);
}

struct Frame {
  double ms = 0;
  double cacheMib = 0;  // the bitmaps held after it
  double inputMs = 0, tickMs = 0, drawMs = 0;  // its parts
  double redrawn = 0;                          // share of the window drawn
};

// One fresh app, its screen reached and its stretch played; the frames of the stretch.
std::vector<Frame> playOnce(const Screen& screen) {
  app::App app;
  headless::Options options;
  options.width = kWidth;
  options.height = kHeight;
  options.assets = PLAYNOOK_ASSETS_DIR;
  options.out = "/tmp";
  headless::Driver driver(options, [&app](rt::Stage& stage) { app.start(stage); });
  app.addCommands(driver);
  rt::Stage& stage = driver.stage();
  const auto run = [&driver](const std::string& command) {
    const headless::Json answer = driver.execute(command);
    if (answer["ok"] != true) {
      std::fprintf(stderr, "%s: %s\n", command.c_str(), answer.dump().c_str());
      std::exit(1);
    }
  };
  cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  const auto present = [&] {
    const std::vector<rt::PixelRect> damage = stage.takeDamage();
    media::drawStage(window, stage, damage, 0xFFFFFFFF);
    cairo_surface_flush(window);
    double pixels = 0;
    for (const rt::PixelRect& r : damage) pixels += static_cast<double>(r.area());
    return pixels / (double(kWidth) * kHeight);
  };
  run("ads ready off");
  run("wait 1");
  for (const std::string& command : screen.reach) run(command);
  stage.takeDamage();
  media::drawStage(window, stage, 0xFFFFFFFF);  // the window as it stood before the stretch
  std::vector<Frame> frames;
  for (const Step& step : screen.play) {
    for (int i = 0; i < step.frames; ++i) {
      Frame f;
      const Clock::time_point t = Clock::now();
      if (i == 0 && !step.command.empty()) run(step.command);
      f.inputMs = msSince(t);
      stage.runFrames(1);
      f.tickMs = msSince(t) - f.inputMs;
      f.redrawn = present();
      f.ms = msSince(t);
      f.drawMs = f.ms - f.inputMs - f.tickMs;
      f.cacheMib = static_cast<double>(media::rasterCacheStats().bytes) / (1 << 20);
      frames.push_back(f);
    }
  }
  cairo_surface_destroy(window);
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  const char* only = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--only TEXT]\n", argv[0]);
      return 2;
    }
  }
  const double copyMs = fullWindowCopyMs();
  std::printf("Real screens at %d x %d, %d fresh runs each; a frame is its input, tick, damage and\n"
              "drawing, in CPU time of the thread. Reference: a bare full-window copy takes %.3f ms.\n"
              "Aim: median under %.0f ms, worst under %.0f ms (two frame budgets). \"drawn med\": the\n"
              "median of the frames that drew anything; \"redrawn\": the share of the window they drew,\n"
              "on average; \"bitmaps\": the most that the raster cache held.\n\n",
              kWidth, kHeight, runs, copyMs, kMedianAimMs, kWorstAimMs);
  std::printf("%-36s %6s %10s %9s %10s %9s %10s %8s  %s %s\n", "screen", "frames", "median ms",
              "x copy", "worst ms", "x copy", "drawn med", "redrawn", "worst: input+tick+draw",
              "bitmaps MiB");
  for (const Screen& screen : kScreens) {
    if (only != nullptr && std::strstr(screen.name, only) == nullptr) continue;
    std::vector<double> times, drawn;
    std::vector<Frame> worsts;
    double redrawn = 0, cacheMib = 0;
    for (int r = 0; r < runs; ++r) {
      Frame worst;
      for (const Frame& f : playOnce(screen)) {
        times.push_back(f.ms);
        if (f.redrawn > 0) drawn.push_back(f.ms);
        if (f.ms > worst.ms) worst = f;
        redrawn += f.redrawn;
        cacheMib = std::max(cacheMib, f.cacheMib);
      }
      worsts.push_back(worst);
    }
    // The worst frame of a typical run: one run's worst may be another program's doing.
    std::sort(worsts.begin(), worsts.end(), [](const Frame& a, const Frame& b) { return a.ms < b.ms; });
    const Frame& typicalWorst = worsts[worsts.size() / 2];
    const double med = median(times), worst = typicalWorst.ms;
    const bool over = med > kMedianAimMs || worst > kWorstAimMs;
    std::printf("%-36s %6zu %10.2f %8.1fx %10.2f %8.1fx %10.2f %7.0f%%  %5.1f+%5.1f+%5.1f %7.0f%s\n",
                screen.name, times.size() / runs, med, med / copyMs, worst, worst / copyMs,
                median(drawn), 100 * redrawn / static_cast<double>(times.size()),
                typicalWorst.inputMs, typicalWorst.tickMs, typicalWorst.drawMs, cacheMib,
                over ? "  over the aim" : "");
  }
  return 0;
}
