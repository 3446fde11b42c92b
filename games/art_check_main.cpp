// pn_artcheck: checks a packed module against what its game's code addresses, at build time.
//   pn_artcheck MODULE_FILE
// The module must load with its game's classes; then every instance name, frame count, label and
// class that the game's levels declare must be in its art, and every class of the game's code
// must be named by a symbol. Problems go to standard error, one per line; the exit code is then 1.
#include <iostream>

#include "games/catalog.h"
#include "module/module.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pn_artcheck MODULE_FILE\n";
    return 2;
  }
  const std::string file = argv[1];
  const module::Module m = module::loadModuleFile(file, module::LoadOptions{games::moduleRules()});
  std::vector<std::string> problems;
  for (const module::Problem& p : m.problems) problems.push_back(p.text());
  if (m.ok()) problems = games::artProblems(*m.library, m.game, m.root);
  for (const std::string& p : problems) std::cerr << file << ": " << p << "\n";
  if (!problems.empty()) {
    std::cerr << "pn_artcheck: " << file << ": " << problems.size()
              << (problems.size() == 1 ? " problem" : " problems") << " between the game's code and its art\n";
    return 1;
  }
  return 0;
}
