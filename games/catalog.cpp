/*
 * Maps a game's name to its classes, root contract and art contracts by comparing it with three
 * fixed strings. Registries and root contracts are built on first request and then kept, so
 * callers may hold the returned pointers. moduleRules joins both for the module loader, while
 * artProblems sets a loaded library against the art contracts and the registry. A new game needs
 * its own branch in rootContractFor, classesFor and artContractsFor.
 */
#include "games/catalog.h"

#include "games/cathouse/cathouse.h"
#include "games/doghouse/doghouse.h"
#include "games/horsefarm/horsefarm.h"

namespace games {
namespace {

template <void (*Register)(rt::ClassRegistry&)>
const rt::ClassRegistry& registry() {
  // Each Register argument makes its own instantiation, so every game has a separate static
  // registry, filled once.
  static const rt::ClassRegistry classes = [] {
    rt::ClassRegistry r;
    Register(r);
    return r;
  }();
  return classes;
}

template <const tmpl::GameDef& (*Definition)()>
const RootContract& contract(std::string_view rootClass) {
  // Built once per Definition: the rootClass of the first call stays, and its text is viewed, not
  // copied, so it must outlive the contract.
  static const RootContract c{rootClass, tmpl::GameRoot::screenLabels(Definition())};
  return c;
}

}  // namespace

const RootContract* rootContractFor(std::string_view game) {
  if (game == "cathouse") return &contract<cathouse::definition>(cathouse::kRootClass);
  if (game == "doghouse") return &contract<doghouse::definition>(doghouse::kRootClass);
  if (game == "horsefarm") return &contract<horsefarm::definition>(horsefarm::kRootClass);
  return nullptr;
}

module::GameLookup moduleRules() {
  return [](std::string_view game) {
    const RootContract* root = rootContractFor(game);
    if (root == nullptr) return module::GameRules{};
    return module::GameRules{classesFor(game), std::string(root->rootClass), root->screens};
  };
}

const rt::ClassRegistry* classesFor(std::string_view game) {
  if (game == "cathouse") return &registry<cathouse::registerClasses>();
  if (game == "doghouse") return &registry<doghouse::registerClasses>();
  if (game == "horsefarm") return &registry<horsefarm::registerClasses>();
  return nullptr;
}

std::vector<const tmpl::ArtContract*> artContractsFor(std::string_view game) {
  if (game == "cathouse") return cathouse::artContracts();
  if (game == "doghouse") return doghouse::artContracts();
  if (game == "horsefarm") return horsefarm::artContracts();
  return {};
}

std::vector<std::string> artProblems(const rt::Library& library, std::string_view game, const std::string& rootSymbol) {
  std::vector<std::string> problems;
  for (const tmpl::ArtContract* contract : artContractsFor(game)) {
    for (std::string& p : tmpl::checkArtContract(library, rootSymbol, *contract)) problems.push_back(std::move(p));
  }
  // An unknown game has no contracts and a null registry, so its list stays empty.
  if (const rt::ClassRegistry* classes = classesFor(game)) {
    for (const std::string& name : tmpl::unusedClasses(library, *classes))
      problems.push_back("class \"" + name + "\" of the game's code is named by no symbol of its art");
  }
  return problems;
}

}  // namespace games
