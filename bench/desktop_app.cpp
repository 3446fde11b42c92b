// The whole app in a window, as bench/desktop_app_bench.sh measures it: playnook's own desktop
// run with its launcher and built games, printing "present N t=MS" for every frame it shows.
//   pn_bench_desktop_app WxH ASSETS_DIR
#include <cstdio>
#include <string>

#include "app/app.h"
#include "platform/desktop/desktop.h"

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc != 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: %s WxH ASSETS_DIR\n", argv[0]);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // the script reads the lines as they come
  desktop::Options options;
  options.width = width;
  options.height = height;
  options.assets = argv[2];
  options.seed = 1;
  options.onPresent = [](uint64_t presented, const rt::Stage& stage) {
    std::printf("present %llu t=%lld\n", static_cast<unsigned long long>(presented),
                static_cast<long long>(stage.now()));
  };
  app::App app;
  return desktop::run(options, [&app](rt::Stage& stage) { app.start(stage); });
}
