// Reads the library documents of a module archive into runtime symbols.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/archive.h"
#include "module/limits.h"
#include "module/module.h"
#include "runtime/symbol.h"

namespace module {

struct LibraryRead {
  std::shared_ptr<rt::Library> library;  // every symbol that could be read
  std::string game;
  std::string root;
  // Sounds the documents require, with the document that asks for each.
  std::vector<std::pair<std::string, std::string>> requiredSounds;
  // The document that defines each symbol, so that later checks can name it.
  std::map<std::string, std::string, std::less<>> fileOfSymbol;
};

// Reads kEntryDocument and the documents it includes; graphics come from the archive's SVG
// entries. Everything that is wrong goes to `problems`; reading stops making symbols, children
// and timeline items at the limits. `figures` gets what was read against them, and `where` names
// the document or symbol being read (for a failure that ends the reading).
LibraryRead readLibrary(const Archive& archive, std::vector<Problem>& problems, Figures& figures,
                        std::string& where);

}  // namespace module
