#include "platform/headless/cli.h"

#include <fstream>
#include <iostream>
#include <string>

namespace headless {

void runScript(Driver& driver, std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    if (!Driver::isCommand(line)) continue;
    // Names in the tree come from module files: invalid UTF-8 must not end the run.
    out << driver.execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
  }
}

int run(const Options& options, const StartFn& start, const std::function<void(Driver&)>& extend) {
  std::ifstream file;
  if (!options.script.empty()) {
    file.open(options.script);
    if (!file) {
      std::cerr << "playnook: cannot read the script " << options.script << "\n";
      return 2;
    }
  }
  Driver driver(options, start);
  if (extend) extend(driver);
  runScript(driver, options.script.empty() ? std::cin : file, std::cout);
  return 0;
}

}  // namespace headless
