// The app's command-line flags.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;    // run on the virtual clock, driven by commands
  bool fullscreen = false;  // desktop only
  int width = 800;          // the screen size in pixels
  int height = 600;
  // Of the app's one random source; when not given, headless runs take 1 and the desktop a
  // fresh one each run.
  std::optional<uint64_t> seed;
  std::filesystem::path assets;   // empty: the installed asset folders
  std::filesystem::path out = ".";
  std::filesystem::path script;   // headless: commands from it instead of standard input
  std::filesystem::path checkModule;  // check this module file and print its problems
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the flags are good
};

ParsedOptions parseOptions(int argc, const char* const* argv);
const char* usage();

// The asset folders installed with the executable: <its folder>/../assets.
std::filesystem::path installedAssets();

}  // namespace app
