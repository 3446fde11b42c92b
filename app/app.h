// The whole app on one stage: the launcher, its simulated advert network, and the module files
// that the launcher opens through the game catalog.
#pragma once

#include <memory>
#include <string>

#include "runtime/stage.h"
#include "shell/ads.h"
#include "shell/launcher.h"
#include "template/root_timeline.h"

namespace headless {
class Driver;
}

namespace app {

// Reads a module file below the asset folders and makes its started root timeline.
class ModuleFiles : public shell::ModuleSource {
 public:
  rt::Owned<rt::Clip> load(const std::string& path) override;
};

class App {
 public:
  // Builds the launcher on the stage; the app then runs by itself.
  void start(rt::Stage& stage);

  shell::Main* launcher() const { return launcher_; }
  shell::SimulatedAdNetwork* ads() const { return ads_.get(); }
  // The root timeline of the open game, or null.
  tmpl::GameRoot* game() const;

  // The automation commands that need the app: ads ..., goto LABEL, and the module in `state`.
  void addCommands(headless::Driver& driver);

 private:
  std::unique_ptr<shell::SimulatedAdNetwork> ads_;
  ModuleFiles modules_;
  shell::Main* launcher_ = nullptr;
};

// The launcher's own library (Q, N, ad, S2), read from the asset folders; an empty library when
// it cannot be read, so that the launcher still runs.
std::shared_ptr<const rt::Library> launcherLibrary(rt::Services& services);

}  // namespace app
