// playnook: parses the flags and runs the app in a desktop window or headless.
#include <iostream>

#include "app/options.h"
#include "platform/headless/cli.h"

namespace {

// Builds the app's content on its stage. The launcher is not part of this build yet, so the
// app starts on an empty screen.
void startApp(rt::Stage&) {}

headless::Options headlessOptions(const app::Options& o) {
  return {.width = o.width,
          .height = o.height,
          .seed = o.seed,
          .assets = o.assets.empty() ? app::installedAssets() : o.assets,
          .out = o.out,
          .script = o.script};
}

}  // namespace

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
    std::cerr << "playnook: the module checker is not built yet\n";
    return 2;
  }
  if (options.headless) return headless::run(headlessOptions(options), startApp);
  std::cerr << "playnook: the desktop backend is not built yet; run with --headless\n";
  return 2;
}
