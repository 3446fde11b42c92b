// The horse-farm care game: the animals of a horse farm are cared for.
#pragma once

#include <vector>

#include "runtime/symbol.h"
#include "template/art_contract.h"
#include "template/root_timeline.h"

namespace horsefarm {

const tmpl::GameDef& definition();
// The class of the game's root timeline.
inline constexpr const char* kRootClass = "HorseFarmRoot";
void registerClasses(rt::ClassRegistry& classes);
// What the game's levels expect of its art (see template/art_contract.h).
std::vector<const tmpl::ArtContract*> artContracts();

class HorseFarmRoot : public tmpl::GameRoot {
 public:
  HorseFarmRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol);

  // Level progress.
  int selectNo1 = 0, selectNo2 = 0;
  int toolval = 0, leafval = 0, leafval1 = 0, starthit1 = 0;

  void downfun10(const rt::PointerEvent& e);

 protected:
  void resetProgress() override;
  void selectPageEntry() override;

 private:
  void makePressable(const char* icon);
};

}  // namespace horsefarm
