// playnook: parses the flags and runs the app in a desktop window or headless.
#include <iostream>

#include "app/app.h"
#include "app/options.h"
#include "games/catalog.h"
#include "module/module.h"
#include "platform/desktop/desktop.h"
#include "platform/headless/cli.h"

namespace {

std::filesystem::path assetsOf(const app::Options& o) { return o.assets.empty() ? app::installedAssets() : o.assets; }

// The app is a local that both callbacks capture by reference, and it stays alive because run is
// called before this function returns.
int runHeadless(const app::Options& o) {
  app::App app;
  const headless::Options options{.width = o.width, .height = o.height, .seed = o.seed.value_or(1),
                                  .assets = assetsOf(o), .out = o.out, .script = o.script};
  return headless::run(options, [&app](rt::Stage& stage) { app.start(stage); },
                       [&app](headless::Driver& driver) { app.addCommands(driver); });
}

// Passes the seed on still optional, unlike the headless run, and registers no automation
// commands.
int runDesktop(const app::Options& o) {
  app::App app;
  desktop::Options options{.width = o.width, .height = o.height, .fullscreen = o.fullscreen,
                           .assets = assetsOf(o), .seed = o.seed};
  return desktop::run(options, [&app](rt::Stage& stage) { app.start(stage); });
}

}  // namespace

// The order of the tests sets which flag wins: an error comes before help, help before a module
// check, and a check before either way of running. So --help with an unknown flag prints the error
// and returns 2, while --help --headless prints the usage and returns 0.
int main(int argc, char** argv) {
  const app::ParsedOptions parsed = app::parseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::cerr << "playnook: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  if (!options.checkModule.empty()) {
    return module::checkModuleFile(options.checkModule.string(), games::moduleRules(), std::cout);
  }
  return options.headless ? runHeadless(options) : runDesktop(options);
}
