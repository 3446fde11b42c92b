// A launcher on a stage whose asset folders and game modules are made up in memory.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "runtime/stage.h"
#include "shell/launcher.h"
#include "tests/runtime/fixture.h"

namespace shell::testing {

using rt::testing::FakeSound;

// Pictures are "files" whose bytes name their size: "picture:W:H".
class FakeAssets : public rt::Services {
 public:
  rt::SoundOutput& sound() override { return sounds; }
  void quit() override { quitAsked = true; }
  // An absent file gives nullopt, which is distinct from a file that exists but cannot be decoded.
  std::optional<std::vector<uint8_t>> readAsset(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return std::vector<uint8_t>(it->second.begin(), it->second.end());
  }
  std::shared_ptr<const rt::Image> decodePicture(const std::vector<uint8_t>& bytes) override {
    int w = 0, h = 0;
    // sscanf returns how many numbers it read. "picture:512:512" gives 2, while text without the
    // prefix gives 0 and so a null picture.
    if (std::sscanf(std::string(bytes.begin(), bytes.end()).c_str(), "picture:%d:%d", &w, &h) != 2) return nullptr;
    auto image = std::make_shared<rt::Image>();
    image->width = w;
    image->height = h;
    // Widened before multiplying, so that the pixel count is computed in size_t and not in int.
    image->pixels.assign(size_t(w) * h, 0xFF808080u);
    return image;
  }

  FakeSound sounds;
  bool quitAsked = false;
  std::map<std::string, std::string> files;
};

// A module is a 2-frame clip with a box to press; it counts how often it was made.
class FakeModules : public ModuleSource {
 public:
  rt::Owned<rt::Clip> load(const std::string& path) override {
    // Logged before the readable check, so `requested` holds failed loads as well, while `made`
    // counts only clips that were handed out.
    requested.push_back(path);
    if (!readable.count(path)) return nullptr;
    ++made;
    // Each load creates a new clip from the one shared library, so no state carries over from an
    // earlier opening.
    return lib->createClip("moduleRoot");
  }
  // `lib` is declared further down but has its initializer, so it already exists when this body
  // runs.
  FakeModules() {
    rt::Symbol art;
    art.name = "box";
    art.artwork = rt::testing::box(800, 600);
    lib->define(art);
    rt::Symbol root;
    root.name = "moduleRoot";
    root.frames = 2;
    root.placements = {rt::testing::placed("box", "moduleArt", 1, 2)};
    lib->define(root);
  }
  std::shared_ptr<rt::Library> lib = rt::Library::make();
  std::set<std::string> readable;
  std::vector<std::string> requested;
  int made = 0;
};

// Each name is a symbol wrapping its own art. The sizes are what the layout starts from: the tests
// expect the strip to keep its 31 and the backdrop its 70, while the 100 square buttons are scaled
// to the screen.
inline std::shared_ptr<rt::Library> launcherLibrary() {
  auto lib = rt::Library::make();
  for (auto [name, w, h] : {std::tuple{"Q", 100.0, 100.0}, {"N", 900.0, 31.0}, {"ad", 900.0, 70.0}, {"S2", 100.0, 100.0}}) {
    lib->define(rt::testing::graphicSymbol(std::string(name) + "Art", w, h));
    rt::Symbol s;
    s.name = name;
    s.placements = {rt::testing::placed(std::string(name) + "Art", "", 1, 1)};
    lib->define(s);
  }
  return lib;
}

// `services` is declared first and therefore destroyed last, after the stage that was built on it.
struct LauncherTest : ::testing::Test {
  FakeAssets services;
  std::unique_ptr<rt::Stage> stage;
  std::unique_ptr<SimulatedAdNetwork> ads;
  FakeModules modules;
  Main* main = nullptr;

  // Builds the launcher on a W x H screen; every icon picture and module exists unless removed.
  void start(int w = 800, int h = 600, std::vector<std::string> icons = LauncherDef{}.icons,
             SimulatedAdNetwork::Options adOptions = {.fillRequests = false}) {
    // Deliberately no screen size, so the background has to be scaled to fit.
    services.files["image_background/background2.png"] = "picture:1601:1201";
    for (const std::string& icon : icons) {
      // A picture that a test planted beforehand is kept, which is how a broken one gets in.
      if (!services.files.count("image_main/" + icon)) services.files["image_main/" + icon] = "picture:512:512";
      modules.readable.insert("modules/" + icon + ".module");
    }
    // A new stage starts its clock at 0, so times in a test count from its latest start().
    stage = std::make_unique<rt::Stage>(w, h, services);
    ads = std::make_unique<SimulatedAdNetwork>(*stage, adOptions);
    LauncherDef def;
    def.icons = std::move(icons);
    def.bannerAdUnit = "banner-unit";
    def.interstitialAdUnit = "interstitial-unit";
    // The stage owns the launcher; `main` only points at it and is valid as long as this stage is.
    main = &stage->addChild(rt::make<Main>(def, launcherLibrary(), *ads, modules));
    main->start();
    // Leaves the clock at 1 when the test body begins, while requests made by main->start() carry
    // time 0.
    stage->advance(1);  // pictures load between frames
  }
  // A path that matches nothing yields an object whose isNull() is true, so tests can ask for
  // things that are gone.
  rt::DisplayObject& named(const std::string& path) { return stage->find(path); }
  // Icons count from 1, and the icon must exist, since the container is dereferenced.
  rt::Container& icon(int i) { return *named("main.icon" + std::to_string(i)).asContainer(); }
  // No time passes between press and release or afterwards, so work that a click queues stays
  // pending until the test advances the stage.
  void click(rt::Point p) {
    stage->pointerDown(p);
    stage->pointerUp(p);
  }
  // The centre is taken at the moment of the click, after any move or scaling.
  void click(const rt::DisplayObject& o) { click(o.bounds().centre()); }
  void clickIcon(int i) { click(icon(i)); }
  rt::DisplayObject& closeButton() { return named("main.S2"); }
  // Null before a load completes, after a failed one and after closing.
  rt::Clip* module() { return main->host().module(); }
};

}  // namespace shell::testing
