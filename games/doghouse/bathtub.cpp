#include "games/doghouse/bathtub.h"

namespace doghouse {

const tmpl::ArtContract& BathtubLevel::artContract() {
  static const tmpl::ArtContract contract{"bathtub", "level2", kitArt(kBathtubDef)};
  return contract;
}

}  // namespace doghouse
