#include "games/catalog.h"

#include "games/cathouse/cathouse.h"
#include "games/doghouse/doghouse.h"
#include "games/horsefarm/horsefarm.h"

namespace games {
namespace {

template <void (*Register)(rt::ClassRegistry&)>
const rt::ClassRegistry& registry() {
  static const rt::ClassRegistry classes = [] {
    rt::ClassRegistry r;
    Register(r);
    return r;
  }();
  return classes;
}

template <const tmpl::GameDef& (*Definition)()>
const RootContract& contract(std::string_view rootClass) {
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

const rt::ClassRegistry* classesFor(std::string_view game) {
  if (game == "cathouse") return &registry<cathouse::registerClasses>();
  if (game == "doghouse") return &registry<doghouse::registerClasses>();
  if (game == "horsefarm") return &registry<horsefarm::registerClasses>();
  return nullptr;
}

}  // namespace games
