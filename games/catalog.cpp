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

}  // namespace

const rt::ClassRegistry* classesFor(std::string_view game) {
  if (game == "cathouse") return &registry<cathouse::registerClasses>();
  if (game == "doghouse") return &registry<doghouse::registerClasses>();
  if (game == "horsefarm") return &registry<horsefarm::registerClasses>();
  return nullptr;
}

}  // namespace games
