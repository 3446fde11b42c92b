/*
 * Puts the launcher on a stage, turns module files into root clips for it, and gives the
 * automation driver commands that act on the running app. Control enters through start, which must
 * come first: before it there is no launcher, so game returns null and both commands end in an
 * error. The open game is not stored here but looked up through the launcher's host on each call.
 */
#include "app/app.h"

#include "games/catalog.h"
#include "module/module.h"
#include "platform/headless/driver.h"
#include "playnook/settings.h"

namespace app {
namespace {
constexpr const char* kLauncherLibrary = "launcher.module";

module::LoadOptions withGames() {
  module::LoadOptions options;
  options.games = games::moduleRules();
  return options;
}
}  // namespace


// Returns null both when the asset cannot be read and when the module does not load, so a caller
// has one failure to test. A root that is not a GameRoot is still returned, just without its
// address set.
rt::Owned<rt::Clip> ModuleFiles::load(const std::string& path) {
  rt::Services& services = rt::Stage::current().services();
  std::optional<std::vector<uint8_t>> bytes = services.readAsset(path);
  if (!bytes) return nullptr;
  module::Module m = module::loadModule(*bytes, withGames());
  if (!m.ok()) return nullptr;
  rt::Owned<rt::Clip> root = m.library->createClip(m.root);
  if (auto* game = dynamic_cast<tmpl::GameRoot*>(root.get())) game->setModuleAddress(path);
  return root;
}

// A file that cannot be read and one that does not load both end at the empty library, so the
// result is never an error to handle.
std::shared_ptr<const rt::Library> launcherLibrary(rt::Services& services) {
  if (std::optional<std::vector<uint8_t>> bytes = services.readAsset(kLauncherLibrary)) {
    module::Module m = module::loadModule(*bytes);  // the launcher's symbols have no game code
    if (m.ok()) return m.library;
  }
  return rt::Library::make();
}

void App::start(rt::Stage& stage) {
  // Made before the launcher, which is built with a reference to it and to modules_. Both are
  // members, so the App has to live as long as the launcher uses them.
  ads_ = std::make_unique<shell::SimulatedAdNetwork>(stage);
  shell::LauncherDef def;
  def.bannerAdUnit = playnook::settings::kBannerAdUnit;
  def.interstitialAdUnit = playnook::settings::kInterstitialAdUnit;
  def.moduleFolder = playnook::settings::kModuleFolder;
  def.moduleSuffix = playnook::settings::kModuleSuffix;
  launcher_ = &stage.addChild(rt::make<shell::Main>(def, launcherLibrary(stage.services()), *ads_, modules_));
  launcher_->start();
}

tmpl::GameRoot* App::game() const {
  // The cast gives null for a null module and for a root of another type, so null covers no
  // launcher, nothing open and no GameRoot.
  return launcher_ ? dynamic_cast<tmpl::GameRoot*>(launcher_->host().module()) : nullptr;
}

void App::addCommands(headless::Driver& driver) {
  // This callback and the commands below capture this, so the App must outlive the driver's use of
  // them.
  driver.setModuleStatus([this] {
    headless::ModuleStatus status;
    if (tmpl::GameRoot* g = game()) {
      status.label = g->currentLabel();
      status.module = launcher_->host().moduleName();
    }
    return status;
  });
  driver.addCommand("ads", "ads ready on|off, ads fail on|off, ads log",
                    [this](headless::Driver&, const headless::CommandArgs& args) -> headless::Json {
                      if (!ads_) throw headless::CommandError("the launcher has not started");
                      // Handled before the check for two words, which the single word log would
                      // not pass.
                      if (args.size() == 1 && args.words[0] == "log") {
                        return {{"requests", ads_->requestTimes()}, {"shown", ads_->shownTimes()}};
                      }
                      args.expectWords(2, 2);
                      const std::string& what = args.words[0];
                      const std::string& value = args.words[1];
                      if ((what != "ready" && what != "fail") || (value != "on" && value != "off"))
                        throw headless::ArgumentError("ads: expected ready on|off, fail on|off or log");
                      (what == "ready" ? ads_->setFill(value == "on") : ads_->setFail(value == "on"));
                      return headless::Json::object();
                    });
  driver.addCommand("goto", "goto LABEL",
                    [this](headless::Driver&, const headless::CommandArgs& args) -> headless::Json {
                      args.expectWords(1, 1);
                      tmpl::GameRoot* g = game();
                      if (g == nullptr) throw headless::CommandError("no game is open");
                      // Frame 0 stands for an unknown label. Testing it first leaves the game
                      // where it was when the label is wrong.
                      if (g->frameOf(args.words[0]) == 0) throw headless::CommandError("no screen labelled " + args.words[0]);
                      g->gotoAndStop(args.words[0]);
                      return {{"label", g->currentLabel()}};
                    });
}

}  // namespace app
