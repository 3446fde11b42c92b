// pn_modpack: packs a game's art folder and sounds folder into its module file at build time.
//   pn_modpack --art DIR [--sounds DIR] --out FILE
// Every option takes the next argument as it is, so file names may hold blanks or begin with
// "-". Problems go to standard error, one per line with its file; the exit code is then 1.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "module/pack.h"

int main(int argc, char** argv) {
  module::PackSources sources;
  std::filesystem::path output;
  for (int k = 1; k < argc; ++k) {
    const std::string_view option = argv[k];
    std::filesystem::path* target = option == "--art"      ? &sources.art
                                    : option == "--sounds" ? &sources.sounds
                                    : option == "--out"    ? &output
                                                           : nullptr;
    if (target == nullptr || k + 1 >= argc) {
      std::cerr << "pn_modpack: unexpected argument \"" << option << "\"\n"
                << "usage: pn_modpack --art DIR [--sounds DIR] --out FILE\n";
      return 2;
    }
    *target = argv[++k];
  }
  if (sources.art.empty() || output.empty()) {
    std::cerr << "usage: pn_modpack --art DIR [--sounds DIR] --out FILE\n";
    return 2;
  }
  const std::vector<module::Problem> problems = module::packModule(sources, output);
  for (const module::Problem& p : problems) std::cerr << p.text() << "\n";
  if (!problems.empty()) {
    std::cerr << "pn_modpack: " << output.string() << " not written: " << problems.size()
              << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
  }
  return 0;
}
