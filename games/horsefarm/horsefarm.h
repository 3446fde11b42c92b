// The horse-farm care game: the animals of a horse farm are cared for.
#pragma once

#include "runtime/symbol.h"
#include "template/root_timeline.h"

namespace horsefarm {

const tmpl::GameDef& definition();
// The class of the game's root timeline.
inline constexpr const char* kRootClass = "HorseFarmRoot";
void registerClasses(rt::ClassRegistry& classes);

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
