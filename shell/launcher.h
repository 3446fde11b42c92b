// The launcher: the app's first screen. It shows the background and one icon per game, the exit
// button and the advert banner; an icon opens its game in the module host, the close-game button
// brings the launcher back, and the exit button and the device's back, menu and search keys quit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/loader.h"
#include "runtime/services.h"
#include "runtime/symbol.h"
#include "shell/ads.h"
#include "shell/module_host.h"

namespace shell {

struct LauncherDef {
  // The icon file names; each is its game's launcher title and names its module.
  std::vector<std::string> icons{"Harrowdel.png", "Pemberlow.png", "- Wistmoor.png"};
  std::string background = "image_background/background2.png";
  std::string iconFolder = "image_main/";
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  std::string moduleFolder = "modules";
  std::string moduleSuffix = ".module";
};

class Main : public rt::Container {
 public:
  static constexpr int IMAGE_WIDTH = 512, IMAGE_HEIGHT = 512;
  static constexpr int BACKGROUND_WIDTH = 1601, BACKGROUND_HEIGHT = 1201;
  static constexpr int64_t INTERSTITIAL_DELAY_MS = 800;
  static constexpr int64_t RELOAD_INTERVAL_MS = 60000;
  static constexpr int RELOAD_TICKS = 2;

  // `library` holds the launcher's symbols Q, N, ad and S2. Add the launcher to the stage before
  // calling start().
  Main(LauncherDef def, std::shared_ptr<const rt::Library> library, AdvertClient& ads, ModuleSource& modules);
  void start();

  Game1& host() { return *game1; }  // the module host, made at start-up
  AdManager& adManager() { return ads_; }
  bool opening() const { return opening_; }

  // Handlers, public so that the names read as the launcher's story.
  void loadericon();
  void close();
  void deviceKeypress(rt::Key key);
  void init();
  void clicked(const rt::PointerEvent& e);
  void clicked1();
  void clicked2();
  void add1();
  void timerHandler();

  std::vector<std::string> icons_m;
  double Lx = 0, Ly = 0;
  std::string path;

 private:
  rt::Stage& screen() const { return *stage(); }
  rt::Owned<rt::DisplayObject> make(const std::string& symbol) const;
  void placeStripAndBackdrop();
  void placeIcon(rt::Container& icon, int i, int& c, int r);

  LauncherDef def_;
  std::shared_ptr<const rt::Library> library_;
  AdManager ads_;
  ModuleSource& modules_;
  rt::Owned<Game1> unplacedHost_;  // until the first opening shows it
  Game1* game1 = nullptr;          // a child of the launcher from then on, as long as it lives
  rt::Ref<rt::DisplayObject> Q_, N_, ad_, S2_;
  bool opening_ = false;
};

}  // namespace shell
