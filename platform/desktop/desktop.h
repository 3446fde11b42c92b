// The desktop backend: one SDL2 window showing the stage, real time driving the virtual clock,
// mouse and touch as the one pointer, the device keys, SDL2_mixer sound, links and quitting.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "runtime/stage.h"

namespace desktop {

struct Options {
  int width = 800;  // window size in pixels; the stage takes the size the window really has
  int height = 600;
  bool fullscreen = false;  // the whole desktop; width and height are then ignored
  std::string title = "playnook";
  // The asset folder that readAsset reads below (the app's --assets, else its installed one).
  std::filesystem::path assets;
  std::optional<uint64_t> seed;      // random numbers; none: a fresh seed each run
  uint32_t background = 0xFFFFFFFF;  // ARGB behind everything drawn
  // Called after each frame that was drawn and shown, with the count shown so far. Frames in
  // which nothing changed are not drawn, so this also tells when the screen stands still.
  std::function<void(uint64_t presented, const rt::Stage&)> onPresent;
};

// Opens the window, makes the stage, lets `start` build the content on it, and runs until the
// window is closed or the content asks to quit. Returns the process exit code: 0 after a quit,
// 1 when the window could not be opened.
int run(const Options& options, std::function<void(rt::Stage&)> start);

}  // namespace desktop
